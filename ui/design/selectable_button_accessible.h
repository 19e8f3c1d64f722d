#pragma once

#include <QAccessibleWidget>

#include <functional>

class QAbstractButton;

namespace ondrila {

// What assistive technologies see of a button that may be the selected one of its group (a
// sidebar row, a picker tile): a button in the selected state while selected, pressed by its
// press action.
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
