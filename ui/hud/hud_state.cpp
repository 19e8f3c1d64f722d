#include "ui/hud/hud_state.h"

namespace ondrila {

HUDState HUDState::listening(HUDMode mode, std::chrono::steady_clock::time_point startedAt)
{
    HUDState state;
    state.kind = Case::listening;
    state.modePayload = mode;
    state.startedAt = startedAt;
    return state;
}

HUDState HUDState::transcribing(HUDMode mode)
{
    HUDState state;
    state.kind = Case::transcribing;
    state.modePayload = mode;
    return state;
}

HUDState HUDState::thinking(HUDMode mode, std::optional<QString> label)
{
    HUDState state;
    state.kind = Case::thinking;
    state.modePayload = mode;
    state.label = std::move(label);
    return state;
}

HUDState HUDState::finished(HUDMode mode)
{
    HUDState state;
    state.kind = Case::finished;
    state.modePayload = mode;
    return state;
}

HUDState HUDState::done(QString text)
{
    HUDState state;
    state.kind = Case::done;
    state.text = std::move(text);
    return state;
}

HUDState HUDState::followUp(std::vector<FollowUpChip> chips)
{
    HUDState state;
    state.kind = Case::followUp;
    state.chips = std::move(chips);
    return state;
}

HUDState HUDState::notice(HUDNotice notice)
{
    HUDState state;
    state.kind = Case::notice;
    state.noticePayload = std::move(notice);
    return state;
}

HUDMode HUDState::mode() const
{
    switch (kind) {
    case Case::listening:
    case Case::transcribing:
    case Case::thinking:
    case Case::finished:
        return modePayload;
    case Case::done:
    case Case::followUp:
    case Case::notice:
        break;
    }
    return HUDMode::dictate();
}

bool HUDState::isProcessing() const
{
    return kind == Case::transcribing || kind == Case::thinking;
}

} // namespace ondrila
