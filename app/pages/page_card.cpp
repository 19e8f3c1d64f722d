#include "app/pages/page_card.h"

#include "ui/design/ondrila_color.h"
#include "ui/design/rounded_shape.h"

#include <QBoxLayout>
#include <QPainter>

namespace ondrila {

PageCard::PageCard(int spacing, QWidget* parent)
    : QWidget(parent)
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(padding, padding, padding, padding);
    m_column->setSpacing(spacing);
}

void PageCard::setCornerRadius(qreal radius)
{
    m_cornerRadius = radius;
    update();
}

void PageCard::paintEvent(QPaintEvent*)
{
    const RoundedShape shape = RoundedShape::rounded(m_cornerRadius);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(shape.path(QRectF(rect())), OndrilaColor::card.resolved(*this));
    strokeInside(painter, shape, QRectF(rect()), OndrilaColor::stroke.resolved(*this));
}

} // namespace ondrila
