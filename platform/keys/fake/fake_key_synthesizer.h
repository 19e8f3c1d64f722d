#pragma once

#include "platform/keys/key_synthesizer.h"

#include <functional>
#include <utility>
#include <vector>

namespace ondrila {

class FakeKeySynthesizer : public KeySynthesizer {
public:
    std::vector<std::pair<SyntheticKey, ShortcutStyle>> presses;
    std::function<void(SyntheticKey)> onPress = [](SyntheticKey) {};

    void press(SyntheticKey key, ShortcutStyle style) override
    {
        presses.emplace_back(key, style);
        onPress(key);
    }
};

} // namespace ondrila
