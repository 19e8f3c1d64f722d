#include "ui/account/progress_spinner.h"

#include "ui/design/text_style.h"

#include <QPainter>

namespace ondrila {

ProgressSpinner::ProgressSpinner(QWidget* parent)
    : QWidget(parent)
    , m_spinner(*this)
{
    setFixedSize(size, size);
    setAccessibleName(QStringLiteral("In progress"));
}

void ProgressSpinner::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void ProgressSpinner::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_spinner.setRunning(true);
}

void ProgressSpinner::hideEvent(QHideEvent* event)
{
    m_spinner.setRunning(false);
    QWidget::hideEvent(event);
}

void ProgressSpinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal inset = 2;
    m_spinner.paint(painter, QRectF(rect()).adjusted(inset, inset, -inset, -inset),
                    m_color.value_or(foreground(palette(), ForegroundStyle::secondary)));
}

} // namespace ondrila
