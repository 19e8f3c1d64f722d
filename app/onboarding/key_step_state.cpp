#include "app/onboarding/key_step_state.h"

namespace ondrila {

KeyStepState KeyStepState::make(Chord action, const Shortcut& shortcut, bool isRecording, bool hasMessage,
                                const std::set<Chord>& pressed)
{
    const bool custom = shortcut != ShortcutSet::defaultShortcut(action);
    return {
        .customSelected = custom || isRecording,
        .confirmed = pressed.contains(action) && !isRecording,
        .showsCustomKeys = custom && !isRecording,
        .waitingForKey = isRecording,
        .note = hasMessage ? Note::message : isRecording ? Note::recordingHint : Note::none,
    };
}

} // namespace ondrila
