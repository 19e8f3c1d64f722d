#include "ui/design/eyebrow.h"

#include "ui/design/accessible_role.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/rounded_shape.h"
#include "ui/design/text_style.h"

#include <QPainter>

#include <cmath>

namespace ondrila {

Eyebrow::Eyebrow(Data data, QWidget* parent)
    : QWidget(parent)
{
    setAccessibleRole(*this, QAccessible::StaticText);
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setData(std::move(data));
}

void Eyebrow::setData(Data data)
{
    m_data = std::move(data);
    setAccessibleName(m_data.text);
    updateGeometry();
    update();
}

QFont Eyebrow::textFont() const
{
    return ondrila::textFont(font(), TextStyle::callout, QFont::Medium);
}

QSize Eyebrow::sizeHint() const
{
    const QFontMetricsF metrics(textFont());
    const qreal width = horizontalPadding + dotSize + spacing + metrics.horizontalAdvance(m_data.text)
                        + horizontalPadding;
    const qreal height = verticalPadding + std::max(dotSize, metrics.height()) + verticalPadding;
    return QSize(int(std::ceil(width)), int(std::ceil(height)));
}

QSize Eyebrow::minimumSizeHint() const
{
    return sizeHint();
}

void Eyebrow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    painter.fillPath(RoundedShape::capsule().path(bounds), OndrilaColor::fill.resolved(*this));

    const QRectF dot(horizontalPadding, bounds.center().y() - dotSize / 2, dotSize, dotSize);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_data.tint.resolved(*this));
    painter.drawEllipse(dot);

    painter.setFont(textFont());
    painter.setPen(foreground(palette(), ForegroundStyle::secondary));
    const QRectF text = bounds.adjusted(dot.right() + spacing, 0, -horizontalPadding, 0);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_data.text);
}

} // namespace ondrila
