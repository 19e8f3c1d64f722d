#include "ui/design/ondrila_hud_transition.h"

namespace ondrila {

TransitionValues OndrilaHUDTransition::values(TransitionPhase phase) const
{
    switch (phase) {
    case TransitionPhase::identity:
        return {};
    case TransitionPhase::willAppear:
        return reduceMotion ? TransitionValues {0, 1, 0, 0} : TransitionValues {0, 0.9, 6, 10};
    case TransitionPhase::didDisappear:
        return reduceMotion ? TransitionValues {0, 1, 0, 0} : TransitionValues {0, 0.82, 6, 8};
    }
    return {};
}

TransitionValues hudScale(TransitionPhase phase, bool reduceMotion)
{
    if (phase == TransitionPhase::identity)
        return {};
    return {0, reduceMotion ? 1.0 : 0.94, 0, 0};
}

} // namespace ondrila
