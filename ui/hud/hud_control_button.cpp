#include "ui/hud/hud_control_button.h"

#include "ui/design/ondrila_color.h"
#include "ui/design/symbol_icon.h"

#include <QPainter>

namespace ondrila {

namespace {

constexpr int controlSymbolSize = 9;

} // namespace

HUDControlButton::HUDControlButton(QString symbol, Colors colors, QWidget* parent)
    : QAbstractButton(parent)
    , m_symbol(std::move(symbol))
    , m_colors(std::move(colors))
{
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(diameter, diameter);
}

void HUDControlButton::setColors(Colors colors)
{
    m_colors = std::move(colors);
    update();
}

QSize HUDControlButton::sizeHint() const
{
    return QSize(diameter, diameter);
}

bool HUDControlButton::hitButton(const QPoint& pos) const
{
    const QPointF d = QPointF(pos) + QPointF(0.5, 0.5) - QRectF(rect()).center();
    return d.x() * d.x() + d.y() * d.y() <= diameter * diameter / 4.0;
}

void HUDControlButton::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    Q_EMIT hoverChanged(true);
}

void HUDControlButton::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    Q_EMIT hoverChanged(false);
}

void HUDControlButton::paintEvent(QPaintEvent*)
{
    const Appearance appearance = appearanceOf(*this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_colors.background.resolved(appearance));
    painter.drawEllipse(QRectF(rect()));

    const QColor foreground = m_colors.foreground ? m_colors.foreground->resolved(appearance)
                                                  : OndrilaColor::primary(palette());
    const QPixmap symbol = symbolPixmap(m_symbol, QSize(controlSymbolSize, controlSymbolSize), foreground,
                                        devicePixelRatioF());
    painter.drawPixmap(QRectF(rect()).center() - QPointF(controlSymbolSize, controlSymbolSize) / 2, symbol);
}

} // namespace ondrila
