#pragma once

#include "core/audio/input_device.h"

#include <optional>
#include <vector>

namespace ondrila {

// What the Audio page's microphone menu lists: Automatic (the default input), then the
// connected devices in the system's order, then, when the saved device is not among them, that
// device as "Not connected. Using Automatic", so that the menu shows it and the preference
// stays. A divider follows Automatic.
struct MicrophoneChoices {
    struct Item {
        QString title;
        std::optional<QString> uid; // none: Automatic

        bool operator==(const Item&) const = default;
    };

    std::vector<Item> items;
    int selected = 0; // the saved device's item, or Automatic

    bool operator==(const MicrophoneChoices&) const = default;

    static MicrophoneChoices of(const std::vector<InputDevice>& inputs, const std::optional<InputDevice>& systemInput,
                                const std::optional<QString>& savedUID);
};

} // namespace ondrila
