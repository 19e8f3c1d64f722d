#pragma once

namespace ondrila {

// The state of one follow-up chip.
enum class ChipState {
    idle, // ready to press
    running, // its action is under way
    done, // its action completed
    dimmed, // another chip of the same row is running
};

} // namespace ondrila
