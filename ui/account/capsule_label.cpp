#include "ui/account/capsule_label.h"

#include "ui/design/rounded_shape.h"

#include <QPainter>

namespace ondrila {

CapsuleLabel::CapsuleLabel(Style style, const QString& text, QWidget* parent)
    : QWidget(parent)
    , m_style(std::move(style))
    , m_text(text)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text);
}

QFont CapsuleLabel::labelFont() const
{
    return textFont(font(), m_style.text, m_style.weight);
}

QSize CapsuleLabel::sizeHint() const
{
    const QFontMetrics metrics(labelFont());
    return QSize(metrics.horizontalAdvance(m_text) + 2 * m_style.horizontalPadding,
                 metrics.height() + 2 * m_style.verticalPadding);
}

void CapsuleLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(RoundedShape::capsule().path(rect()), m_style.fill(palette()));
    painter.setFont(labelFont());
    painter.setPen(m_style.textColor(palette()));
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}

} // namespace ondrila
