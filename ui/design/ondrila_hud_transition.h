#pragma once

#include <QtGlobal>

namespace ondrila {

// How a moving view looks in each phase of a transition: opacity innermost, then scale about the
// bottom centre, then blur, then the vertical offset (points, positive is down).
struct TransitionValues {
    qreal opacity = 1;
    qreal scale = 1;
    qreal blurRadius = 0;
    qreal verticalOffset = 0;

    friend bool operator==(const TransitionValues&, const TransitionValues&) = default;
};

enum class TransitionPhase {
    identity, // shown
    willAppear, // start of insertion
    didDisappear, // end of removal
};

// The HUD's appear and disappear transition: it rises from 10 points below while growing from
// 90 % and sharpening, and sinks 8 points while shrinking to 82 % and blurring; under Reduce
// Motion it only fades. The view
// that inserts or removes the HUD animates it with standardMotion.
struct OndrilaHUDTransition {
    bool reduceMotion = false;

    TransitionValues values(TransitionPhase phase) const;
};

// A simpler transition: a fade combined with a scale to 0.94 about the centre, the same both
// ways; a plain fade under Reduce Motion.
TransitionValues hudScale(TransitionPhase phase, bool reduceMotion);

} // namespace ondrila
