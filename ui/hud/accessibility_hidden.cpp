#include "ui/hud/accessibility_hidden.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace ondrila {

namespace {

constexpr const char* hiddenProperty = "ondrilaAccessibilityHidden";

class HiddenAccessible : public QAccessibleWidget {
public:
    explicit HiddenAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::NoRole)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        state.focusable = false;
        return state;
    }

    QString text(QAccessible::Text) const override { return {}; }
};

QAccessibleInterface* hiddenInterface(const QString&, QObject* object)
{
    if (!object || !object->isWidgetType() || !object->property(hiddenProperty).toBool())
        return nullptr;
    return new HiddenAccessible(static_cast<QWidget*>(object));
}

} // namespace

void hideFromAccessibility(QWidget& widget)
{
    static const bool installed = (QAccessible::installFactory(hiddenInterface), true);
    Q_UNUSED(installed);
    widget.setProperty(hiddenProperty, true);
    widget.setFocusPolicy(Qt::NoFocus);
    // A widget that announced its text already has an interface in Qt's cache (Qt makes one for
    // every accessibility event, bus or not): the factory answers only once that one is gone.
    QAccessibleInterface* existing = QAccessible::queryAccessibleInterface(&widget);
    if (existing && !dynamic_cast<HiddenAccessible*>(existing))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(existing));
}

} // namespace ondrila
