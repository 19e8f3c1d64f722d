#include "app/onboarding/step_transition.h"

namespace ondrila {

qreal StepTransition::insertionOffset(bool reduceMotion, bool movingForward)
{
    if (reduceMotion)
        return 0;
    return movingForward ? slideDistance : -slideDistance;
}

Motion StepTransition::insertionMotion(bool reduceMotion)
{
    return reduceMotion ? reducedMotionFade() : springMotion<insertionSpring>();
}

Motion StepTransition::removalMotion()
{
    return quickEaseOut();
}

} // namespace ondrila
