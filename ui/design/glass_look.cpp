#include "ui/design/glass_look.h"

#include "ui/design/kept_picture.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/view_environment.h"

#include <QPainter>
#include <QPainterPath>

namespace ondrila {

namespace {

QColor withOpacity(QColor color, qreal opacity)
{
    color.setAlphaF(color.alphaF() * opacity);
    return color;
}

} // namespace

GlassLook glassLook(bool systemReduceTransparency, bool forcedReduceTransparency, bool compositing)
{
    if (systemReduceTransparency || forcedReduceTransparency || !compositing)
        return GlassLook::opaque;
    return GlassLook::material;
}

GlassLook glassLook(const ViewEnvironment& environment)
{
    return glassLook(environment.reduceTransparency, environment.forcedReduceTransparency,
                     environment.compositing);
}

GlassPaint glassPaint(GlassLook look, Appearance appearance, std::optional<QColor> tint)
{
    const QColor fallback = OndrilaColor::glassFallback.resolved(appearance);
    const QColor stroke = OndrilaColor::stroke.resolved(appearance);
    switch (look) {
    case GlassLook::opaque:
        return {fallback, tint ? std::optional(withOpacity(*tint, 0.18)) : std::nullopt, stroke, 1};
    case GlassLook::material:
        break;
    }
    return {withOpacity(fallback, 0.85), tint ? std::optional(withOpacity(*tint, 0.3)) : std::nullopt,
            stroke, 0.5};
}

void paintGlass(QPainter& painter, const QPainterPath& shape, const GlassPaint& paint)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(shape, paint.fill);
    if (paint.tintFill)
        painter.fillPath(shape, *paint.tintFill);
    painter.strokePath(shape, QPen(paint.outline, paint.outlineWidth));
    painter.restore();
}

void paintGlass(QPainter& painter, const RoundedShape& shape, const QRectF& rect, const GlassPaint& paint)
{
    const QString key = QStringLiteral("glass:%1:%2:%3:%4:%5")
                            .arg(shape.radius.value_or(-1))
                            .arg(paint.fill.rgba(), 8, 16)
                            .arg(paint.tintFill ? paint.tintFill->rgba() : 0, 8, 16)
                            .arg(paint.outline.rgba(), 8, 16)
                            .arg(paint.outlineWidth);
    // The outline is centred on the edge: the picture reaches half of it beyond the rectangle.
    const qreal half = paint.outlineWidth / 2;
    paintKept(painter, key, rect.adjusted(-half, -half, half, half),
              [&](QPainter& target) { paintGlass(target, shape.path(rect), paint); });
}

} // namespace ondrila
