#include "ui/design/single_element_accessible.h"

namespace ondrila {

SingleElementAccessible::SingleElementAccessible(QWidget* widget, QAccessible::Role role, const QString& name)
    : QAccessibleWidget(widget, role, name)
{
}

int SingleElementAccessible::childCount() const
{
    return 0;
}

QAccessibleInterface* SingleElementAccessible::child(int) const
{
    return nullptr;
}

int SingleElementAccessible::indexOfChild(const QAccessibleInterface*) const
{
    return -1;
}

QAccessibleInterface* SingleElementAccessible::childAt(int, int) const
{
    return nullptr;
}

} // namespace ondrila
