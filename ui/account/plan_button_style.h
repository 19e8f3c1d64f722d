#pragma once

#include "ui/design/button_style.h"

namespace ondrila {

// The look of a plan card's button: primary when it is the card's prominent action, secondary
// otherwise. A disabled button draws disabled in either.
struct PlanButtonStyle {
    bool prominent = false;

    ButtonStyle style() const { return prominent ? ButtonStyle::primary : ButtonStyle::secondary; }
};

} // namespace ondrila
