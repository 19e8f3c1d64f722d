#include "ui/design/accessible_role.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace ondrila {

namespace {

constexpr const char* roleProperty = "ondrilaAccessibleRole";

QAccessibleInterface* roleInterface(const QString&, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    const QVariant role = object->property(roleProperty);
    if (!role.isValid())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Role(role.toInt()));
}

} // namespace

void setAccessibleRole(QWidget& widget, QAccessible::Role role)
{
    static const bool installed = (QAccessible::installFactory(roleInterface), true);
    Q_UNUSED(installed);
    widget.setProperty(roleProperty, int(role));
}

} // namespace ondrila
