#pragma once

#include <QWidget>

namespace ondrila {

// The three situations that change how the design system draws.
enum class OndrilaPreviewVariant { light, dark, reduceTransparency };

// A busy, colourful backdrop for looking at components, so that translucent glass shows as
// translucent: a diagonal gradient (pale blue to pale peach in light, dark blue to dark violet
// in dark) under a column of eight placeholder bars.
class OndrilaPreviewBackdrop : public QWidget {
    Q_OBJECT

public:
    static constexpr int barPadding = 20;
    static constexpr int barSpacing = 10;
    static constexpr int barHeight = 7;
    static constexpr qreal barRadius = 3;

    struct Gradient {
        QColor from; // top left
        QColor to; // bottom right
    };
    static Gradient gradient(bool dark);
    // Rows 0, 3 and 6 are short.
    static int barWidth(int row);

    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Puts the content, padded on every edge, in front of a backdrop that draws in the variant: dark
// for dark, light otherwise, and with both reduce-transparency values set for reduceTransparency
// only. The backdrop takes ownership of the content.
OndrilaPreviewBackdrop* previewVariant(QWidget* content, OndrilaPreviewVariant variant, int padding);

} // namespace ondrila
