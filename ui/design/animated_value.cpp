#include "ui/design/animated_value.h"

#include <QWidget>

namespace ondrila {

AnimatedValue::AnimatedValue(QWidget& widget, qreal initial, const Motion& motion)
    : m_widget(widget)
    , m_value(initial)
{
    m_animation.setDuration(int(motion.duration.count()));
    m_animation.setEasingCurve(motion.curve);
    QObject::connect(&m_animation, &QVariantAnimation::valueChanged, &widget, [this](const QVariant& value) {
        m_value = value.toReal();
        m_widget.update();
    });
}

void AnimatedValue::animateTo(qreal target)
{
    m_animation.stop();
    m_animation.setStartValue(m_value);
    m_animation.setEndValue(target);
    m_animation.start();
}

void AnimatedValue::jumpTo(qreal target)
{
    m_animation.stop();
    m_value = target;
    m_widget.update();
}

} // namespace ondrila
