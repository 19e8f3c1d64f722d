#pragma once

#include "ui/hud/level_history.h"

namespace ondrila {

// The microphone test's meter: the latest levels, and whether a voice came through (a few loud
// readings since the test began, not necessarily in a row).
struct ProbeMeter {
    static constexpr int shownLevels = 28;
    static constexpr int loudReadingsForVoice = 4;
    static constexpr float loudLevel = 0.5f;

    LevelHistory levels {shownLevels};
    int loudReadings = 0;

    // Shows the reading (clamped to 0...1) and counts it when it is loud; not a number is quiet.
    void take(float level);
    bool heardVoice() const { return loudReadings >= loudReadingsForVoice; }
};

} // namespace ondrila
