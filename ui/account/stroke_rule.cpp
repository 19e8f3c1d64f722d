#include "ui/account/stroke_rule.h"

#include "ui/design/ondrila_color.h"

#include <QPainter>

namespace ondrila {

StrokeRule::StrokeRule(QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void StrokeRule::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), OndrilaColor::stroke.resolved(appearanceOf(*this)));
}

} // namespace ondrila
