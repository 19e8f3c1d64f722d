#pragma once

#include <QEasingCurve>

#include <chrono>

namespace ondrila {

// A damped spring that moves from 0 to 1, given as its response (the period of the undamped
// oscillation, in seconds) and its damping fraction (1 is critical damping).
struct Spring {
    double response = 0.35;
    double dampingFraction = 0.82;

    // The position at the given time after release; it starts at 0 and settles at 1.
    double position(double seconds) const;
    // The time after which the position stays within 0.001 of 1.
    double settleDuration() const;
};

// A duration and a curve for QVariantAnimation and its kind.
struct Motion {
    std::chrono::milliseconds duration;
    QEasingCurve curve;
};

// The spring as an easing curve over its settle duration, ending exactly at 1. The spring is a
// template argument because an easing curve takes a plain function.
template <Spring spring>
Motion springMotion()
{
    static const double settle = spring.settleDuration();
    QEasingCurve curve;
    curve.setCustomType([](qreal progress) -> qreal {
        return progress >= 1 ? 1.0 : spring.position(progress * settle);
    });
    return {std::chrono::milliseconds(qRound(settle * 1000)), curve};
}

inline constexpr Spring standardSpring {0.35, 0.82};

// The standard spring of every screen.
Motion standardSpringMotion();
// The standard ease-in-out curve over the duration.
Motion easeInOut(std::chrono::milliseconds duration);
// Its replacement under Reduce Motion: ease-in-out over 0.18 s.
Motion reducedMotionFade();
Motion standardMotion(bool reduceMotion);
// The standard ease-out curve over the duration.
Motion easeOut(std::chrono::milliseconds duration);
// Ease-out over 0.12 s: the press feedback of the primary button and the focus fade of text
// fields, which keep it under Reduce Motion.
Motion quickEaseOut();
// Ease-in-out over 0.2 s: one symbol replacing another.
Motion symbolCrossFade();

} // namespace ondrila
