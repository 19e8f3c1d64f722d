#include "ui/hud/result_card_button.h"

#include "ui/design/rounded_shape.h"
#include "ui/design/symbol_icon.h"
#include "ui/design/text_style.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace ondrila {

namespace {

constexpr qreal pressedTintOpacity = 0.8;
constexpr qreal disabledOpacity = 0.4;

} // namespace

ResultCardButton::ResultCardButton(Data data, QWidget* parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setData(std::move(data));
}

void ResultCardButton::setData(Data data)
{
    m_data = std::move(data);
    setAccessibleName(m_data.title);
    updateGeometry();
    update();
}

QFont ResultCardButton::titleFont() const
{
    return textFont(font(), TextStyle::body, QFont::DemiBold);
}

QSize ResultCardButton::sizeHint() const
{
    const QFontMetricsF metrics(titleFont());
    const qreal content = iconSize + iconSpacing + metrics.horizontalAdvance(m_data.title);
    const int height = std::max(minimumHeight, int(std::ceil(metrics.height())));
    return QSize(int(std::ceil(content)) + 2 * horizontalPadding, height);
}

bool ResultCardButton::hitButton(const QPoint& pos) const
{
    return RoundedShape::capsule().path(QRectF(rect())).contains(QPointF(pos) + QPointF(0.5, 0.5));
}

void ResultCardButton::paintEvent(QPaintEvent*)
{
    const Appearance appearance = appearanceOf(*this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!isEnabled())
        painter.setOpacity(disabledOpacity);

    const bool prominent = m_data.style == Style::prominent;
    QColor fill;
    QColor foreground;
    if (prominent) {
        fill = m_data.theme.tint.resolved(appearance);
        if (isDown())
            fill.setAlphaF(fill.alphaF() * pressedTintOpacity);
        foreground = m_data.theme.onTint.resolved(appearance);
    } else {
        fill = (isDown() ? OndrilaColor::fillPressed : OndrilaColor::fill).resolved(appearance);
        foreground = OndrilaColor::primary(palette());
    }
    painter.fillPath(RoundedShape::capsule().path(QRectF(rect())), fill);

    const QFontMetricsF metrics(titleFont());
    const qreal content = iconSize + iconSpacing + metrics.horizontalAdvance(m_data.title);
    const qreal left = (width() - content) / 2;
    painter.drawPixmap(QPointF(left, (height() - iconSize) / 2.0),
                       symbolPixmap(m_data.symbol, QSize(iconSize, iconSize), foreground,
                                    devicePixelRatioF()));
    painter.setFont(titleFont());
    painter.setPen(foreground);
    painter.drawText(QRectF(left + iconSize + iconSpacing, 0, width(), height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_data.title);
}

} // namespace ondrila
