#include "app/settings/microphone_choices.h"

#include "app/settings/audio_settings_texts.h"

namespace ondrila {

MicrophoneChoices MicrophoneChoices::of(const std::vector<InputDevice>& inputs,
                                        const std::optional<InputDevice>& systemInput,
                                        const std::optional<QString>& savedUID)
{
    MicrophoneChoices choices;
    choices.items.push_back(
        {AudioSettingsTexts::automatic(systemInput ? std::optional(systemInput->name) : std::nullopt), std::nullopt});
    for (const InputDevice& device : inputs) {
        if (savedUID && device.uid == *savedUID)
            choices.selected = int(choices.items.size());
        choices.items.push_back({device.name, device.uid});
    }
    if (savedUID && choices.selected == 0) {
        choices.selected = int(choices.items.size());
        choices.items.push_back({AudioSettingsTexts::notConnected(), savedUID});
    }
    return choices;
}

} // namespace ondrila
