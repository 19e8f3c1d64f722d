#include "ui/hud/transform_effect.h"

#include <QPainter>

#include <algorithm>

namespace ondrila {

TransformEffect::TransformEffect(QObject* parent)
    : QGraphicsEffect(parent)
{
}

void TransformEffect::setValues(const Values& values)
{
    if (values == m_values)
        return;
    m_values = values;
    update();
}

TransformEffect::Values TransformEffect::interpolated(const Values& from, const Values& to, qreal progress)
{
    const auto at = [progress](qreal a, qreal b) { return a + (b - a) * progress; };
    return {std::clamp(at(from.opacity, to.opacity), 0.0, 1.0), at(from.scaleX, to.scaleX),
            at(from.scaleY, to.scaleY), at(from.verticalOffset, to.verticalOffset)};
}

void TransformEffect::draw(QPainter* painter)
{
    if (m_values == Values {}) {
        drawSource(painter);
        return;
    }
    if (m_values.opacity <= 0)
        return;
    QPoint offset;
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    const QRectF bounds(offset, pixmap.deviceIndependentSize());
    const QPointF anchor(bounds.center().x(), bounds.bottom());

    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setOpacity(painter->opacity() * m_values.opacity);
    painter->translate(anchor.x(), anchor.y() + m_values.verticalOffset);
    painter->scale(m_values.scaleX, m_values.scaleY);
    painter->translate(-anchor);
    painter->drawPixmap(offset, pixmap);
    painter->restore();
}

} // namespace ondrila
