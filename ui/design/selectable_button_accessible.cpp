#include "ui/design/selectable_button_accessible.h"

#include <QAbstractButton>

namespace ondrila {

SelectableButtonAccessible::SelectableButtonAccessible(QAbstractButton* button, std::function<bool()> isSelected)
    : QAccessibleWidget(button, QAccessible::Button)
    , m_isSelected(std::move(isSelected))
{
}

QAccessible::State SelectableButtonAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.selectable = true;
    state.selected = m_isSelected();
    return state;
}

QStringList SelectableButtonAccessible::actionNames() const
{
    return QStringList {pressAction()} + QAccessibleWidget::actionNames();
}

void SelectableButtonAccessible::doAction(const QString& name)
{
    if (name == pressAction())
        static_cast<QAbstractButton*>(widget())->click();
    else
        QAccessibleWidget::doAction(name);
}

void announceSelectionChange(QWidget* widget)
{
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent event(widget, changed);
    QAccessible::updateAccessibility(&event);
}

} // namespace ondrila
