#include "app/onboarding/probe_meter.h"

namespace ondrila {

void ProbeMeter::take(float level)
{
    levels.push(level);
    if (level >= loudLevel) // false for not a number
        ++loudReadings;
}

} // namespace ondrila
