#pragma once

#include "ui/design/appearance.h"
#include "ui/design/dynamic_color.h"

#include <QImage>
#include <QVariantAnimation>
#include <QWidget>

#include <array>
#include <chrono>

namespace ondrila {

// The large rounded stage of an onboarding page: the canvas colour washed with a soft gradient
// of the page's tint and the Edit and Ask colours (none under reduced transparency), a thin
// border, and the page's stage view in the middle, 32 points inside. A new tint blends in over
// 0.6 s.
class StageCanvas : public QWidget {
    Q_OBJECT

public:
    static constexpr int cornerRadius = 28;
    static constexpr int contentPadding = 32;
    static constexpr qreal borderOpacity = 0.6;
    static constexpr std::chrono::milliseconds tintDuration {600};
    // The gradient is computed at this fraction of the stage's size and scaled up.
    static constexpr int gradientScale = 4;

    // The colours of the 3 × 3 gradient, row by row from the top left. Intensity k is 0.32 in
    // dark and 0.26 in light.
    using Mesh = std::array<QColor, 9>;
    static Mesh mesh(const QColor& tint, Appearance appearance);
    // The mesh drawn bilinearly into an image of the given size (premultiplied, so clear
    // corners fade without darkening).
    static QImage meshImage(const Mesh& mesh, QSize size);

    StageCanvas(DynamicColor tint, QWidget* content, QWidget* parent = nullptr);

    void setTint(DynamicColor tint);
    QWidget* content() const { return m_content; }
    // Whether the gradient is drawn: not under reduced transparency.
    bool drawsGradient() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor shownTint() const;

    DynamicColor m_tint;
    DynamicColor m_previousTint;
    QVariantAnimation m_blend;
    QWidget* m_content;
};

} // namespace ondrila
