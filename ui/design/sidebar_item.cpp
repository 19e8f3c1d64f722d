#include "ui/design/sidebar_item.h"

#include "ui/design/focus_ring.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/rounded_shape.h"
#include "ui/design/symbol_icon.h"
#include "ui/design/text_style.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

#include <cmath>

namespace ondrila {

namespace {

// A button that also tells whether its page is the one shown.
class SidebarItemAccessible : public QAccessibleWidget {
public:
    explicit SidebarItemAccessible(SidebarItem* item)
        : QAccessibleWidget(item, QAccessible::Button)
    {
    }

    SidebarItem* item() const { return static_cast<SidebarItem*>(widget()); }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectable = true;
        state.selected = item()->data().isSelected;
        return state;
    }

    QStringList actionNames() const override
    {
        return QStringList {pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override
    {
        if (name == pressAction())
            item()->click();
        else
            QAccessibleWidget::doAction(name);
    }
};

QAccessibleInterface* sidebarItemInterface(const QString&, QObject* object)
{
    if (auto* item = qobject_cast<SidebarItem*>(object))
        return new SidebarItemAccessible(item);
    return nullptr;
}

} // namespace

SidebarItem::SidebarItem(Data data, std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent)
    , m_action(std::move(action))
{
    static const bool installed = (QAccessible::installFactory(sidebarItemInterface), true);
    Q_UNUSED(installed);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_action)
            m_action();
    });
    setData(std::move(data));
}

void SidebarItem::setData(Data data)
{
    const bool selectionChanged = data.isSelected != m_data.isSelected;
    m_data = std::move(data);
    setAccessibleName(m_data.title);
    if (selectionChanged) {
        QAccessible::State changed;
        changed.selected = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
    updateGeometry();
    update();
}

QSize SidebarItem::sizeHint() const
{
    const qreal title = QFontMetricsF(font()).horizontalAdvance(m_data.title);
    return QSize(int(std::ceil(title)) + 2 * horizontalPadding + iconFrame + iconSpacing, rowHeight);
}

QSize SidebarItem::minimumSizeHint() const
{
    return QSize(2 * horizontalPadding + iconFrame, rowHeight);
}

bool SidebarItem::hitButton(const QPoint& pos) const
{
    return RoundedShape::capsule().path(QRectF(rect())).contains(QPointF(pos) + QPointF(0.5, 0.5));
}

void SidebarItem::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void SidebarItem::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void SidebarItem::paintEvent(QPaintEvent*)
{
    const Appearance appearance = appearanceOf(*this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    const QRectF bounds = rect();
    if (m_data.isSelected || m_hovered) {
        const DynamicColor& fill = m_data.isSelected ? OndrilaColor::fillSelected : OndrilaColor::fillHover;
        painter.fillPath(RoundedShape::capsule().path(bounds), fill.resolved(appearance));
    }
    paintFocusRing(painter, *this, RoundedShape::capsule(), bounds);

    const QColor color = foreground(palette(), ForegroundStyle::primary);
    const QFontMetricsF metrics(font());
    const int icon = std::min(iconFrame, int(std::round(metrics.height())));
    painter.drawPixmap(QPointF(horizontalPadding + (iconFrame - icon) / 2.0, (rowHeight - icon) / 2.0),
                       symbolPixmap(m_data.symbol, QSize(icon, icon), color, devicePixelRatioF()));
    const qreal left = horizontalPadding + iconFrame + iconSpacing;
    painter.setFont(font());
    painter.setPen(color);
    painter.drawText(QRectF(left, 0, width() - left - horizontalPadding, rowHeight),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     metrics.elidedText(m_data.title, Qt::ElideRight, width() - left - horizontalPadding));
}

} // namespace ondrila
