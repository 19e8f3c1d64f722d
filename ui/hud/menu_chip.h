#pragma once

#include "ui/hud/action_chip_label.h"

#include <QAbstractButton>
#include <QStringList>

#include <functional>

class QMenu;

namespace ondrila {

// A chip with a chevron that opens a menu of entries below itself when clicked. The entries are
// shown exactly as given; choosing one passes it to the callback. No entry is marked.
class MenuChip : public QAbstractButton {
    Q_OBJECT

public:
    MenuChip(ActionChipLabel::Data label, QStringList entries,
             std::function<void(const QString&)> onChoose, QWidget* parent = nullptr);

    ActionChipLabel* label() const { return m_label; }
    QMenu* menu() const { return m_menu; }
    // The entries in menu order.
    QStringList entries() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ActionChipLabel* m_label;
    QMenu* m_menu;
};

} // namespace ondrila
