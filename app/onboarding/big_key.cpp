#include "app/onboarding/big_key.h"

#include "app/onboarding/key_step_texts.h"
#include "ui/design/accessible_role.h"
#include "ui/design/appearance.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/rounded_shape.h"
#include "ui/design/spring.h"
#include "ui/design/view_environment.h"

#include <QPainter>

namespace ondrila {

namespace {

constexpr Spring pressSpring {0.18, 0.75};

} // namespace

qreal BigKey::scale(bool isPressed, bool reduceMotion)
{
    return isPressed && !reduceMotion ? pressedScale : 1.0;
}

BigKey::BigKey(Data data, QWidget* parent)
    : QWidget(parent)
    , m_data(std::move(data))
    , m_scale(*this, scale(m_data.isPressed, false), springMotion<pressSpring>())
{
    setAccessibleRole(*this, QAccessible::Graphic);
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setData(m_data);
}

void BigKey::setData(Data data)
{
    const bool pressChanged = data.isPressed != m_data.isPressed;
    m_data = std::move(data);
    setAccessibleName(KeyStepTexts::keyName(m_data.label));
    setAccessibleDescription(m_data.isPressed ? KeyStepTexts::pressedValue() : QString());
    const bool reduceMotion = viewEnvironment(*this).reduceMotion;
    if (pressChanged && !reduceMotion)
        m_scale.animateTo(scale(m_data.isPressed, false));
    else
        m_scale.jumpTo(scale(m_data.isPressed, reduceMotion));
    update();
}

qreal BigKey::currentScale() const
{
    return viewEnvironment(*this).reduceMotion ? 1.0 : m_scale.value();
}

QSize BigKey::sizeHint() const
{
    const int margin = int(glowRadius);
    return keySize.grownBy(QMargins(margin, margin, margin, margin));
}

void BigKey::paintEvent(QPaintEvent*)
{
    const Appearance appearance = appearanceOf(*this);
    const QColor tint = m_data.theme.tint.resolved(appearance);
    const bool pressed = m_data.isPressed;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    const qreal scaleNow = currentScale();
    painter.translate(centre);
    painter.scale(scaleNow, scaleNow);
    painter.translate(-centre);

    QRectF key {QPointF(), QSizeF(keySize)};
    key.moveCenter(centre);
    const RoundedShape shape = RoundedShape::rounded(radius);
    if (pressed) {
        // The glow: rings fading out over its radius.
        constexpr int rings = 9;
        QColor light = tint;
        light.setAlphaF(float(glowOpacity / rings * 1.5));
        for (int ring = rings; ring >= 1; --ring) {
            const qreal spread = glowRadius * ring / rings;
            painter.fillPath(RoundedShape::rounded(radius + spread).path(key.adjusted(-spread, -spread, spread, spread)),
                             light);
        }
    }
    painter.fillPath(shape.path(key), pressed ? tint : OndrilaColor::primary(palette(), restingOpacity));
    strokeInside(painter, shape, key, tint, borderWidth);

    QFont labelFont = font();
    labelFont.setPixelSize(int(labelSize));
    labelFont.setWeight(QFont::DemiBold);
    painter.setFont(labelFont);
    painter.setPen(pressed ? m_data.theme.onTint.resolved(appearance) : OndrilaColor::primary(palette()));
    painter.drawText(key, Qt::AlignCenter | Qt::TextSingleLine, m_data.label);
}

} // namespace ondrila
