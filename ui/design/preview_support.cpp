#include "ui/design/preview_support.h"

#include "ui/design/ondrila_palette.h"
#include "ui/design/rounded_shape.h"
#include "ui/design/text_style.h"
#include "ui/design/view_environment.h"

#include <QBoxLayout>
#include <QLinearGradient>
#include <QPainter>

namespace ondrila {

OndrilaPreviewBackdrop::Gradient OndrilaPreviewBackdrop::gradient(bool dark)
{
    if (dark)
        return {QColor::fromRgbF(0.10f, 0.11f, 0.20f), QColor::fromRgbF(0.22f, 0.10f, 0.24f)};
    return {QColor::fromRgbF(0.86f, 0.91f, 1.00f), QColor::fromRgbF(1.00f, 0.89f, 0.85f)};
}

int OndrilaPreviewBackdrop::barWidth(int row)
{
    return row % 3 == 0 ? 180 : 320;
}

void OndrilaPreviewBackdrop::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Gradient colors = gradient(appearanceOf(*this) == Appearance::dark);
    QLinearGradient fill(QPointF(0, 0), QPointF(width(), height()));
    fill.setColorAt(0, colors.from);
    fill.setColorAt(1, colors.to);
    painter.fillRect(rect(), fill);

    const QColor bar = foreground(palette(), ForegroundStyle::quaternary);
    const RoundedShape shape = RoundedShape::rounded(barRadius);
    for (int row = 0; row < 8; ++row) {
        const QRectF rect(barPadding, barPadding + row * (barHeight + barSpacing), barWidth(row), barHeight);
        painter.fillPath(shape.path(rect), bar);
    }
}

OndrilaPreviewBackdrop* previewVariant(QWidget* content, OndrilaPreviewVariant variant, int padding)
{
    auto* backdrop = new OndrilaPreviewBackdrop;
    auto* layout = new QVBoxLayout(backdrop);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->addWidget(content);

    const bool reduced = variant == OndrilaPreviewVariant::reduceTransparency;
    ViewEnvironment environment = viewEnvironment(*backdrop);
    environment.forcedReduceTransparency = reduced;
    environment.reduceTransparency = reduced;
    setViewEnvironment(*backdrop, environment);
    backdrop->setPalette(ondrilaPalette(variant == OndrilaPreviewVariant::dark ? Appearance::dark : Appearance::light));
    return backdrop;
}

} // namespace ondrila
