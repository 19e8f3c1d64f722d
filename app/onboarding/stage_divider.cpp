#include "app/onboarding/stage_divider.h"

#include "ui/design/ondrila_color.h"
#include "ui/hud/accessibility_hidden.h"

#include <QPainter>

namespace ondrila {

StageDivider::StageDivider(qreal opacity, QWidget* parent)
    : QWidget(parent)
    , m_opacity(opacity)
{
    hideFromAccessibility(*this);
    setFixedHeight(1);
}

void StageDivider::paintEvent(QPaintEvent*)
{
    QColor color = OndrilaColor::stroke.resolved(*this);
    color.setAlphaF(float(color.alphaF() * m_opacity));
    QPainter(this).fillRect(rect(), color);
}

} // namespace ondrila
