#pragma once

#include "ui/design/dynamic_color.h"
#include "ui/hud/hud_state.h"
#include "ui/hud/loading_progress.h"

#include <QSize>
#include <QString>

#include <optional>

namespace ondrila {

// What sits behind the processing capsule's content: the loading fill's symbol and timing.
struct HUDLoadingLayer {
    QString symbol;
    LoadingProgress progress;

    // Transcribing and thinking: the mode's symbol and the HUD's progress; finished: the check
    // mark over a complete fill; none in every other state.
    static std::optional<HUDLoadingLayer> forState(const HUDState& state, const LoadingProgress& progress);

    friend bool operator==(const HUDLoadingLayer&, const HUDLoadingLayer&) = default;
};

// The frame and decoration of the HUD's capsule in one state.
struct HUDCapsuleStyle {
    static constexpr QSize listeningSize {140, 34};
    static constexpr QSize loadingSize {130, 32};
    static constexpr int height = 34; // of every other state, whose width is the content's

    std::optional<QSize> fixedSize; // absent: the content's width by height
    int horizontalPadding = 0;
    std::optional<DynamicColor> tint; // mixed into the glass
    bool hasLoadingLayer = false; // with it come the outline and the shadow
    qreal shadowOpacity = 0;

    static HUDCapsuleStyle forState(const HUDState& state);

    friend bool operator==(const HUDCapsuleStyle&, const HUDCapsuleStyle&) = default;
};

} // namespace ondrila
