#pragma once

#include "core/async/clock.h"
#include "ui/hud/recording_hud.h"
#include "ui/hud/transform_effect.h"

#include <QVariantAnimation>
#include <QWidget>

namespace ondrila {

class HUDModel;

// The content of the HUD panel: the recording HUD for the model's state, centred on the bottom
// edge of a 480 x 96 area. It comes in and goes out with the HUD transition and the standard
// motion whenever the state becomes present or absent; changes between present states are the
// HUD's own. Without a progress in the model, the HUD gets one that starts now.
class HUDPanelView : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize contentSize {480, 96};

    HUDPanelView(HUDModel& model, const Clock& clock = Clock::steady(), QWidget* parent = nullptr);

    RecordingHUD* hud() const { return m_hud; }
    // Whether the HUD is in, or coming in.
    bool showsHUD() const { return m_shown; }
    QVariantAnimation& transition() { return m_transition; }

    QSize sizeHint() const override { return contentSize; }
    // Where the HUD draws, in the view's coordinates: its capsule and the hint above it.
    QPainterPath drawnShape() const;

Q_SIGNALS:
    void drawnShapeChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyModel();
    void placeHUD();
    void runTransition(bool appearing);

    HUDModel& m_model;
    const Clock& m_clock;
    RecordingHUD* m_hud;
    TransformEffect* m_effect;
    bool m_shown = false;
    TransformEffect::Values m_transitionFrom;
    TransformEffect::Values m_transitionTo;
    QVariantAnimation m_transition; // progress from m_transitionFrom to m_transitionTo
};

} // namespace ondrila
