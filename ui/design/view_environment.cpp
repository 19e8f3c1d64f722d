#include "ui/design/view_environment.h"

#include <QWidget>

namespace ondrila {

namespace {

constexpr const char* propertyName = "ondrilaViewEnvironment";

} // namespace

void setViewEnvironment(QWidget& widget, const ViewEnvironment& environment)
{
    widget.setProperty(propertyName, QVariant::fromValue(environment));
    widget.update();
}

ViewEnvironment viewEnvironment(const QWidget& widget)
{
    for (const QWidget* w = &widget; w; w = w->parentWidget()) {
        const QVariant value = w->property(propertyName);
        if (value.isValid())
            return value.value<ViewEnvironment>();
    }
    return {};
}

} // namespace ondrila
