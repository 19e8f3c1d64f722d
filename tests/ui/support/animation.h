#pragma once

#include <QVariantAnimation>

namespace ondrila::test {

// Moves the animation to its end at once.
inline void finishAnimation(QVariantAnimation& animation)
{
    animation.setCurrentTime(animation.duration());
}

} // namespace ondrila::test
