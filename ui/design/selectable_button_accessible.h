#pragma once

#include <QAccessibleWidget>

#include <functional>

class QAbstractButton;

namespace ondrila {

// How assistive technologies see a button that can be the chosen one of its group: a button that
// presses on its default action and carries the selected state while `isSelected` says so.
class SelectableButtonAccessible : public QAccessibleWidget {
public:
    SelectableButtonAccessible(QAbstractButton* button, std::function<bool()> isSelected);

    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& name) override;

private:
    std::function<bool()> m_isSelected;
};

// Tells assistive technologies that the widget's selected state changed.
void announceSelectionChange(QWidget* widget);

} // namespace ondrila
