#include "ui/design/ondrila_button.h"

#include "ui/design/focus_ring.h"
#include "ui/design/rounded_shape.h"
#include "ui/design/symbol_icon.h"

#include <QPainter>

#include <cmath>

namespace ondrila {

namespace {

bool hasCapsule(ButtonStyle style)
{
    return style != ButtonStyle::link;
}

} // namespace

OndrilaButton::OndrilaButton(Data data, QWidget* parent)
    : QAbstractButton(parent)
    , m_press(*this, 0, quickEaseOut())
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::TabFocus); // a click does not take the focus; a focused one shows a ring
    setAttribute(Qt::WA_TranslucentBackground);
    setData(std::move(data));
}

void OndrilaButton::setData(Data data)
{
    m_data = std::move(data);
    setAccessibleName(m_data.title);
    if (m_data.style == ButtonStyle::link)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    updateGeometry();
    update();
}

ButtonLook OndrilaButton::look() const
{
    return buttonLook(m_data.style, m_data.role, appearanceOf(*this), palette(), m_press.value(), isEnabled());
}

QFont OndrilaButton::labelFont() const
{
    const ButtonLook l = look();
    QFont f = l.textStyle ? textFont(font(), *l.textStyle, l.weight) : font();
    f.setWeight(l.weight);
    f.setUnderline(l.underline);
    return f;
}

qreal OndrilaButton::contentWidth() const
{
    const QFontMetricsF metrics(labelFont());
    qreal width = metrics.horizontalAdvance(m_data.title);
    if (!m_data.symbol.isEmpty())
        width += metrics.height() + symbolSpacing;
    if (!m_data.trailingSymbol.isEmpty())
        width += std::round(metrics.height() * trailingSymbolScale) + symbolSpacing;
    return width;
}

QSize OndrilaButton::sizeHint() const
{
    const ButtonLook l = look();
    const qreal textHeight = QFontMetricsF(labelFont()).height();
    return QSize(int(std::ceil(contentWidth())) + 2 * l.horizontalPadding,
                 std::max(l.minimumHeight, int(std::ceil(textHeight))));
}

QSize OndrilaButton::minimumSizeHint() const
{
    return sizeHint();
}

bool OndrilaButton::hitButton(const QPoint& pos) const
{
    if (!hasCapsule(m_data.style))
        return rect().contains(pos);
    return RoundedShape::capsule().path(QRectF(rect())).contains(QPointF(pos) + QPointF(0.5, 0.5));
}

bool OndrilaButton::event(QEvent* event)
{
    const bool handled = QAbstractButton::event(event);
    followPressed();
    return handled;
}

void OndrilaButton::followPressed()
{
    if (isDown() == m_wasDown)
        return;
    m_wasDown = isDown();
    const qreal target = m_wasDown ? 1 : 0;
    // Only the primary style eases into its press; the others show it at once.
    if (m_data.style == ButtonStyle::primary)
        m_press.animateTo(target);
    else
        m_press.jumpTo(target);
}

void OndrilaButton::paintEvent(QPaintEvent*)
{
    const ButtonLook l = look();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(l.opacity);
    const QPointF centre = QRectF(rect()).center();
    painter.translate(centre);
    painter.scale(l.scale, l.scale);
    painter.translate(-centre);

    const QRectF bounds = rect();
    const RoundedShape capsule = RoundedShape::capsule();
    if (hasCapsule(m_data.style)) {
        painter.fillPath(capsule.path(bounds), l.fill);
        if (l.outline)
            strokeInside(painter, capsule, bounds, *l.outline);
    }
    paintFocusRing(painter, *this, capsule, bounds);

    const QFont f = labelFont();
    const QFontMetricsF metrics(f);
    qreal left = (width() - contentWidth()) / 2;
    if (!m_data.symbol.isEmpty()) {
        const int size = int(std::round(metrics.height()));
        painter.drawPixmap(QPointF(left, (height() - size) / 2.0),
                           symbolPixmap(m_data.symbol, QSize(size, size), l.label, devicePixelRatioF()));
        left += size + symbolSpacing;
    }
    painter.setFont(f);
    painter.setPen(l.label);
    painter.drawText(QRectF(left, 0, width() - left, height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_data.title);
    if (!m_data.trailingSymbol.isEmpty()) {
        left += metrics.horizontalAdvance(m_data.title) + symbolSpacing;
        const int size = int(std::round(metrics.height() * trailingSymbolScale));
        painter.drawPixmap(QPointF(left, (height() - size) / 2.0),
                           symbolPixmap(m_data.trailingSymbol, QSize(size, size), l.label, devicePixelRatioF()));
    }
}

} // namespace ondrila
