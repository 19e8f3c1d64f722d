#include "ui/hud/hud_capsule_style.h"

#include "ui/design/action_theme.h"
#include "ui/design/ondrila_color.h"

namespace ondrila {

std::optional<HUDLoadingLayer> HUDLoadingLayer::forState(const HUDState& state,
                                                         const LoadingProgress& progress)
{
    switch (state.kind) {
    case HUDState::Case::transcribing:
    case HUDState::Case::thinking:
        return HUDLoadingLayer {ActionTheme::forMode(state.mode()).symbol.toString(), progress};
    case HUDState::Case::finished:
        return HUDLoadingLayer {QStringLiteral("checkmark"), LoadingProgress::idle()};
    case HUDState::Case::listening:
    case HUDState::Case::done:
    case HUDState::Case::followUp:
    case HUDState::Case::notice:
        break;
    }
    return std::nullopt;
}

HUDCapsuleStyle HUDCapsuleStyle::forState(const HUDState& state)
{
    switch (state.kind) {
    case HUDState::Case::listening:
        return {listeningSize, 6, std::nullopt, false, 0};
    case HUDState::Case::transcribing:
    case HUDState::Case::thinking:
    case HUDState::Case::finished:
        return {loadingSize, 6, std::nullopt, true, 0.14};
    case HUDState::Case::done:
        return {std::nullopt, 10, OndrilaColor::green, false, 0};
    case HUDState::Case::followUp:
        return {std::nullopt, 0, std::nullopt, false, 0};
    case HUDState::Case::notice: {
        const bool alarming = state.noticePayload.tone != HUDNotice::Tone::info;
        return {std::nullopt, 10, alarming ? std::optional(OndrilaColor::amber) : std::nullopt, false, 0};
    }
    }
    return {};
}

} // namespace ondrila
