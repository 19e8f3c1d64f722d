#include "ui/design/scroll_area_accessible.h"

#include <QAbstractScrollArea>
#include <QAccessibleWidget>
#include <QScrollBar>

namespace ondrila {

namespace {

class ScrollAreaAccessible : public QAccessibleWidget {
public:
    explicit ScrollAreaAccessible(QAbstractScrollArea* area)
        : QAccessibleWidget(area, QAccessible::Client)
    {
    }

    bool isValid() const override { return QAccessibleWidget::isValid() && scrollArea()->viewport(); }

    int childCount() const override { return int(shownChildren().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QWidgetList children = shownChildren();
        if (index < 0 || index >= children.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(children.at(index));
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        auto* widget = child ? qobject_cast<QWidget*>(child->object()) : nullptr;
        return widget ? int(shownChildren().indexOf(widget)) : -1;
    }

private:
    QAbstractScrollArea* scrollArea() const { return static_cast<QAbstractScrollArea*>(object()); }

    QWidgetList shownChildren() const
    {
        const QAbstractScrollArea* area = scrollArea();
        QWidgetList children;
        if (QWidget* viewport = area->viewport())
            children.append(viewport);
        for (const QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()}) {
            if (bar && bar->isVisible())
                children.append(bar->parentWidget());
        }
        if (QWidget* corner = area->cornerWidget(); corner && corner->isVisible())
            children.append(corner);
        return children;
    }
};

// Qt asks the factories with each class name from the object's own up to QObject: answering only
// at the two names Qt's own scroll area interface answers to leaves text edits and item views,
// which have interfaces of their own, to Qt.
QAccessibleInterface* scrollAreaInterface(const QString& className, QObject* object)
{
    if (className != u"QScrollArea" && className != u"QAbstractScrollArea")
        return nullptr;
    auto* area = qobject_cast<QAbstractScrollArea*>(object);
    return area ? new ScrollAreaAccessible(area) : nullptr;
}

} // namespace

void installScrollAreaAccessibility()
{
    static const bool installed = (QAccessible::installFactory(scrollAreaInterface), true);
    Q_UNUSED(installed);
}

} // namespace ondrila
