#include "ui/design/plain_button.h"

#include "ui/design/focus_ring.h"
#include "ui/design/rounded_shape.h"
#include "ui/design/symbol_icon.h"
#include "ui/design/text_style.h"

#include <QPainter>

#include <cmath>

namespace ondrila {

PlainButton::PlainButton(const QString& title, QString symbol, QWidget* parent)
    : QAbstractButton(parent)
    , m_title(title)
    , m_symbol(std::move(symbol))
{
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize PlainButton::sizeHint() const
{
    const QFontMetricsF metrics(font());
    qreal width = metrics.horizontalAdvance(m_title);
    if (!m_symbol.isEmpty())
        width += metrics.height() + symbolSpacing;
    return QSize(int(std::ceil(width)), int(std::ceil(metrics.height())));
}

void PlainButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(!isEnabled() ? disabledOpacity : isDown() ? pressedOpacity : 1);
    const QColor color = foreground(palette(), ForegroundStyle::secondary);
    const QFontMetricsF metrics(font());
    qreal left = 0;
    if (!m_symbol.isEmpty()) {
        const int size = int(std::round(metrics.height()));
        painter.drawPixmap(QPointF(0, (height() - size) / 2.0),
                           symbolPixmap(m_symbol, QSize(size, size), color, devicePixelRatioF()));
        left = size + symbolSpacing;
    }
    painter.setPen(color);
    painter.drawText(QRectF(left, 0, width() - left, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     m_title);
    paintFocusRing(painter, *this, RoundedShape::rounded(4), QRectF(rect()));
}

} // namespace ondrila
