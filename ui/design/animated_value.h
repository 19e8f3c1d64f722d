#pragma once

#include "ui/design/spring.h"

#include <QVariantAnimation>

class QWidget;

namespace ondrila {

// A number a widget draws with (a press, a knob, a focus fade) that moves to each new target
// with one motion and repaints the widget on every step.
class AnimatedValue {
public:
    AnimatedValue(QWidget& widget, qreal initial, const Motion& motion);

    qreal value() const { return m_value; }
    // Moves from the current value, wherever it is, to the target.
    void animateTo(qreal target);
    // Stops any movement and takes the target at once.
    void jumpTo(qreal target);

    const QVariantAnimation& animation() const { return m_animation; }

private:
    QWidget& m_widget;
    qreal m_value;
    QVariantAnimation m_animation;
};

} // namespace ondrila
