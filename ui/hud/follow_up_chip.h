#pragma once

#include "ui/hud/chip_state.h"

#include <QString>

namespace ondrila {

// One follow-up action shown in the HUD, such as Undo after an insertion.
struct FollowUpChip {
    QString id; // identity within its row; the Undo chip uses "undo"
    QString label;
    QString symbol;
    ChipState state = ChipState::idle;

    friend bool operator==(const FollowUpChip&, const FollowUpChip&) = default;
};

} // namespace ondrila
