#include "ui/hud/card_entrance.h"

#include "ui/design/spring.h"
#include "ui/design/view_environment.h"

namespace ondrila {

namespace {

constexpr Spring entranceSpring {0.42, 0.78};

} // namespace

TransformEffect::Values CardEntrance::look(bool open, bool reduceMotion)
{
    const bool full = open || reduceMotion;
    return {open ? 1.0 : 0.0, full ? 1.0 : 0.55, full ? 1.0 : 0.2, 0, full ? 0.0 : 6.0};
}

CardEntrance::CardEntrance(QWidget* content, QWidget* parent)
    : QWidget(parent)
    , m_content(content)
    , m_effect(new TransformEffect(this))
{
    m_content->setParent(this);
    m_content->setGraphicsEffect(m_effect);
    m_effect->setValues(look(false, false));
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        const bool reduceMotion = viewEnvironment(*this).reduceMotion;
        m_effect->setValues(TransformEffect::interpolated(look(false, reduceMotion),
                                                          look(true, reduceMotion),
                                                          value.toReal()));
    });
}

QSize CardEntrance::sizeHint() const
{
    return m_content->sizeHint();
}

void CardEntrance::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_content->setGeometry(rect());
}

void CardEntrance::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_open)
        return;
    m_open = true;
    const bool reduceMotion = viewEnvironment(*this).reduceMotion;
    const Motion motion = reduceMotion ? reducedMotionFade() : springMotion<entranceSpring>();
    m_effect->setValues(look(false, reduceMotion));
    m_animation.setDuration(int(motion.duration.count()));
    m_animation.setEasingCurve(motion.curve);
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    m_animation.start();
}

} // namespace ondrila
