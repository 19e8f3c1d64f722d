#include "ui/hud/transform_effect.h"

#include "ui/hud/blurred_image.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ondrila {

namespace {

// How far a blur of the radius reaches beyond what it blurs.
qreal blurSpread(qreal radius)
{
    return radius > 0 ? std::ceil(2 * radius) : 0;
}

} // namespace

TransformEffect::TransformEffect(QObject* parent)
    : QGraphicsEffect(parent)
{
}

void TransformEffect::setValues(const Values& values)
{
    if (values == m_values)
        return;
    const bool spreadChanged = blurSpread(values.blurRadius) != blurSpread(m_values.blurRadius);
    m_values = values;
    if (spreadChanged)
        updateBoundingRect();
    update();
}

TransformEffect::Values TransformEffect::interpolated(const Values& from, const Values& to, qreal progress)
{
    const auto at = [progress](qreal a, qreal b) { return a + (b - a) * progress; };
    return {std::clamp(at(from.opacity, to.opacity), 0.0, 1.0), at(from.scaleX, to.scaleX),
            at(from.scaleY, to.scaleY), at(from.verticalOffset, to.verticalOffset),
            std::max(0.0, at(from.blurRadius, to.blurRadius))};
}

QRectF TransformEffect::boundingRectFor(const QRectF& rect) const
{
    const qreal spread = blurSpread(m_values.blurRadius);
    return rect.adjusted(-spread, -spread, spread, spread);
}

void TransformEffect::fadeAndScale(QPainter& painter, const QPointF& anchor) const
{
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(painter.opacity() * m_values.opacity);
    painter.translate(anchor);
    painter.scale(m_values.scaleX, m_values.scaleY);
    painter.translate(-anchor);
}

void TransformEffect::draw(QPainter* painter)
{
    if (m_values == Values {}) {
        drawSource(painter);
        return;
    }
    if (m_values.opacity <= 0)
        return;
    const QRectF source = sourceBoundingRect(Qt::LogicalCoordinates);
    const QPointF anchor(source.center().x(), source.bottom());
    const QPointF moved(0, m_values.verticalOffset);
    if (m_values.blurRadius <= 0) {
        QPoint offset;
        const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
        painter->save();
        painter->translate(moved);
        fadeAndScale(*painter, anchor);
        painter->drawPixmap(offset, pixmap);
        painter->restore();
        return;
    }
    // Faded and scaled into a picture with room for the blur, blurred, then moved.
    QPoint offset;
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::PadToEffectiveBoundingRect);
    QImage image(pixmap.size(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixmap.devicePixelRatio());
    image.fill(Qt::transparent);
    QPainter composer(&image);
    composer.translate(-offset);
    fadeAndScale(composer, anchor);
    composer.drawPixmap(offset, pixmap);
    composer.end();
    painter->drawImage(QPointF(offset) + moved, blurredImage(image, m_values.blurRadius));
}

} // namespace ondrila
