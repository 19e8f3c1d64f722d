#include "ui/hud/loading_backdrop.h"

#include "ui/design/ondrila_color.h"

#include <QPainter>
#include <QPainterPath>

namespace ondrila {

namespace {

constexpr qreal thinMaterialOpacity = 0.7;

} // namespace

LoadingBackdrop LoadingBackdrop::forLook(GlassLook look, Appearance appearance)
{
    QColor material = OndrilaColor::glassFallback.resolved(appearance);
    if (look == GlassLook::material)
        material.setAlphaF(thinMaterialOpacity);
    const QColor overlay = QColor::fromRgbF(0, 0, 0, appearance == Appearance::light ? 0.1 : 0);
    return {material, overlay};
}

void LoadingBackdrop::paint(QPainter& painter, const QPainterPath& shape) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(shape, material);
    if (overlay.alpha() > 0)
        painter.fillPath(shape, overlay);
    painter.restore();
}

} // namespace ondrila
