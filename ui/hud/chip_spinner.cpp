#include "ui/hud/chip_spinner.h"

#include <QPainter>
#include <QPen>
#include <QWidget>

namespace ondrila {

ChipSpinner::ChipSpinner(QWidget& owner, std::chrono::milliseconds period, qreal lineWidth)
    : m_lineWidth(lineWidth)
{
    m_degrees.setStartValue(0.0);
    m_degrees.setEndValue(360.0);
    m_degrees.setDuration(int(period.count()));
    m_degrees.setLoopCount(-1);
    QObject::connect(&m_degrees, &QVariantAnimation::valueChanged, &owner, qOverload<>(&QWidget::update));
}

void ChipSpinner::setRunning(bool running)
{
    if (running)
        m_degrees.start();
    else
        m_degrees.stop();
}

void ChipSpinner::paint(QPainter& painter, const QRectF& arc, const QColor& color) const
{
    painter.save();
    painter.setPen(QPen(color, m_lineWidth, Qt::SolidLine, Qt::RoundCap));
    const int start = int(-m_degrees.currentValue().toReal() * 16);
    painter.drawArc(arc, start, 270 * 16);
    painter.restore();
}

} // namespace ondrila
