#pragma once

#include "ui/hud/level_history.h"
#include "ui/hud/loading_progress.h"

#include <QString>

#include <chrono>

namespace ondrila {

// One moment of the sign-in screen's dictation example, which loops every 8 seconds: the HUD
// listens from 0.6 s while the spoken words appear (all 18 by 3.5 s), transcribes from 3.8 s
// (its fill complete at 4.65 s), shows itself finished from 4.9 s, when the clean sentence is in
// the e-mail, and is gone from 5.45 s to the end of the cycle.
struct InsertDemoFrame {
    using TimePoint = std::chrono::steady_clock::time_point;

    enum class HUD { hidden, listening, loading, finished };

    static constexpr double cycleSeconds = 8;
    static constexpr int levelCount = 11;

    HUD hud = HUD::hidden;
    QString heard; // the spoken words so far, single spaces between them
    bool inserted = false; // the clean sentence is in the e-mail
    bool caretVisible = true; // the first half of every second
    LevelHistory levels {levelCount}; // moving only while listening
    LoadingProgress progress; // the transcribing phase's fill
    TimePoint cycleStart;

    // The frame `elapsed` seconds after `start`.
    static InsertDemoFrame at(double elapsed, TimePoint start);
    // The one picture under Reduce Motion: the finished e-mail with its caret, no HUD.
    static InsertDemoFrame still(TimePoint now);

    friend bool operator==(const InsertDemoFrame&, const InsertDemoFrame&) = default;
};

} // namespace ondrila
