#pragma once

#include "ui/design/appearance.h"
#include "ui/design/rounded_shape.h"

#include <QColor>

#include <optional>

class QPainter;
class QPainterPath;

namespace ondrila {

struct ViewEnvironment;

// The glass looks a surface may ask for. Interactive glass reacts to the pointer only where
// the desktop has glass of its own, which no Linux desktop has, so both draw alike.
enum class OndrilaGlassStyle { regular, interactive };

// How a glass surface is drawn.
enum class GlassLook {
    opaque, // transparency reduced, or no compositor to show it (transparent pixels are black)
    material, // a translucent fill with a thin outline
};

// Reduced transparency, from the desktop or forced for the view tree, wins; without a
// compositor the look is opaque too.
GlassLook glassLook(bool systemReduceTransparency, bool forcedReduceTransparency, bool compositing);
GlassLook glassLook(const ViewEnvironment& environment);

// The layers of a look: the fill behind the content, an optional tint over it, and the outline
// centred on the shape's edge.
struct GlassPaint {
    QColor fill;
    std::optional<QColor> tintFill;
    QColor outline;
    qreal outlineWidth = 1;

    friend bool operator==(const GlassPaint&, const GlassPaint&) = default;
};

GlassPaint glassPaint(GlassLook look, Appearance appearance, std::optional<QColor> tint = {});

// Fills, tints and outlines the shape.
void paintGlass(QPainter& painter, const QPainterPath& shape, const GlassPaint& paint);
// The same for a rounded shape in a rectangle, from a picture kept for surfaces that repaint
// alike every frame.
void paintGlass(QPainter& painter, const RoundedShape& shape, const QRectF& rect, const GlassPaint& paint);

} // namespace ondrila
