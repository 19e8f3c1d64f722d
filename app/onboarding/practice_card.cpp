#include "app/onboarding/practice_card.h"

#include "ui/design/ondrila_color.h"
#include "ui/design/rounded_shape.h"

#include <QPainter>
#include <QVBoxLayout>

namespace ondrila {

PracticeCard::PracticeCard(DynamicColor tint, const std::vector<QWidget*>& lines, QWidget* parent)
    : QWidget(parent)
    , m_tint(tint)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(lineSpacing);
    for (QWidget* line : lines)
        layout->addWidget(line);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PracticeCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(RoundedShape::rounded(cornerRadius).path(rect()), OndrilaColor::fill.resolved(*this));
    const QRectF bar(0, barInset, barWidth, std::max<qreal>(0, height() - 2 * barInset));
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_tint.resolved(*this));
    painter.drawRoundedRect(bar, barWidth / 2, barWidth / 2);
}

} // namespace ondrila
