#pragma once

#include "ui/design/ondrila_palette.h"
#include "ui/design/view_environment.h"

#include <QImage>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <optional>

namespace ondrila::test {

struct RenderOptions {
    Appearance appearance = Appearance::light;
    bool reduceTransparency = false;
    bool reduceMotion = false;
    std::optional<QSize> size; // the widget's size hint when absent
};

// Gives the widget the program's palette, the Fusion style and the given view environment,
// polished and at its size, without drawing it.
inline void applyRenderOptions(QWidget& widget, const RenderOptions& options = {})
{
    static QStyle* const fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    widget.setStyle(fusion);
    widget.setPalette(ondrilaPalette(options.appearance));
    ViewEnvironment environment = viewEnvironment(widget);
    environment.forcedReduceTransparency = options.reduceTransparency;
    environment.reduceMotion = options.reduceMotion;
    setViewEnvironment(widget, environment);
    widget.ensurePolished();
    widget.resize(options.size.value_or(widget.sizeHint()));
}

// Draws the widget offscreen as the program would, with its palette, the Fusion style and the
// given view environment, onto a transparent image at device pixel ratio 1.
inline QImage render(QWidget& widget, const RenderOptions& options = {})
{
    applyRenderOptions(widget, options);
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The colour at a point of the image, or at its centre.
inline QColor pixelAt(const QImage& image, std::optional<QPoint> point = std::nullopt)
{
    return image.pixelColor(point.value_or(QPoint(image.width() / 2, image.height() / 2)));
}

} // namespace ondrila::test
