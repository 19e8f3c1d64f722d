#include "ui/hud/elided_label.h"

#include "ui/design/ondrila_color.h"

#include <QPainter>

#include <cmath>

namespace ondrila {

ElidedLabel::ElidedLabel(QString text, QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setText(std::move(text));
}

void ElidedLabel::setText(QString text)
{
    m_text = std::move(text);
    setAccessibleName(m_text);
    updateGeometry();
    update();
}

void ElidedLabel::setColor(QColor color)
{
    m_color = color;
    update();
}

QString ElidedLabel::shownText() const
{
    return fontMetrics().elidedText(m_text, Qt::ElideRight, width());
}

QSize ElidedLabel::sizeHint() const
{
    const QFontMetricsF metrics(font());
    return QSize(int(std::ceil(metrics.horizontalAdvance(m_text))), int(std::ceil(metrics.height())));
}

QSize ElidedLabel::minimumSizeHint() const
{
    const QFontMetricsF metrics(font());
    return QSize(int(std::ceil(metrics.horizontalAdvance(QStringLiteral("…")))),
                 int(std::ceil(metrics.height())));
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(m_color.isValid() ? m_color : OndrilaColor::primary(palette()));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shownText());
}

} // namespace ondrila
