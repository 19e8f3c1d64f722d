#pragma once

#include <vector>

namespace ondrila {

// A fixed-length rolling window of input levels in 0...1, oldest first.
struct LevelHistory {
    std::vector<float> levels;

    // count zeros.
    explicit LevelHistory(int count);

    // Drops the oldest level and appends level clamped to 0...1 (not a number counts as 0).
    // A history of length 0 stays empty.
    void push(float level);

    friend bool operator==(const LevelHistory&, const LevelHistory&) = default;
};

} // namespace ondrila
