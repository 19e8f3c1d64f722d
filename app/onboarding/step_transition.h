#pragma once

#include "ui/design/spring.h"

namespace ondrila {

// How the flow changes pages: the old page fades out quickly while the new one slides in from
// the side the user is heading to, with a fade; under Reduce Motion the new one only fades in.
struct StepTransition {
    static constexpr qreal slideDistance = 40;
    static constexpr Spring insertionSpring {0.45, 0.9};

    // Where the entering page starts, left (negative) or right of its place.
    static qreal insertionOffset(bool reduceMotion, bool movingForward);
    static Motion insertionMotion(bool reduceMotion);
    // Ease-out over 0.12 s, with or without Reduce Motion.
    static Motion removalMotion();
};

} // namespace ondrila
