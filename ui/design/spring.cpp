#include "ui/design/spring.h"

#include <QPointF>

#include <cmath>
#include <numbers>

namespace ondrila {

double Spring::position(double t) const
{
    if (t <= 0)
        return 0;
    const double omega = 2 * std::numbers::pi / response;
    const double zeta = dampingFraction;
    if (zeta < 1) {
        const double damped = omega * std::sqrt(1 - zeta * zeta);
        return 1 - std::exp(-zeta * omega * t)
                       * (std::cos(damped * t) + zeta * omega / damped * std::sin(damped * t));
    }
    if (zeta == 1)
        return 1 - std::exp(-omega * t) * (1 + omega * t);
    const double root = std::sqrt(zeta * zeta - 1);
    const double r1 = -omega * (zeta - root);
    const double r2 = -omega * (zeta + root);
    return 1 + (r2 * std::exp(r1 * t) - r1 * std::exp(r2 * t)) / (r1 - r2);
}

double Spring::settleDuration() const
{
    constexpr double tolerance = 0.001;
    constexpr double step = 0.001;
    constexpr double limit = 10;
    double settled = 0;
    for (double t = 0; t <= limit; t += step) {
        if (std::abs(1 - position(t)) > tolerance)
            settled = t + step;
    }
    return settled;
}

Motion standardSpringMotion()
{
    return springMotion<standardSpring>();
}

Motion easeInOut(std::chrono::milliseconds duration)
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
    return {duration, curve};
}

Motion reducedMotionFade()
{
    return easeInOut(std::chrono::milliseconds(180));
}

Motion standardMotion(bool reduceMotion)
{
    return reduceMotion ? reducedMotionFade() : standardSpringMotion();
}

Motion easeOut(std::chrono::milliseconds duration)
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return {duration, curve};
}

Motion quickEaseOut()
{
    return easeOut(std::chrono::milliseconds(120));
}

Motion symbolCrossFade()
{
    return {std::chrono::milliseconds(200), QEasingCurve(QEasingCurve::InOutQuad)};
}

} // namespace ondrila
