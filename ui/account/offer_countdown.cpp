#include "ui/account/offer_countdown.h"

#include "ui/design/rounded_shape.h"
#include "ui/design/text_style.h"

#include <QPainter>
#include <QTimeZone>

#include <algorithm>

namespace ondrila {

namespace {

const QString lead = QStringLiteral("This week only ");
const QString endsIn = QStringLiteral("· ends in");
// The pill's near-black text on white, and its amber dot.
const QColor pillText = QColor::fromRgbF(0.04f, 0.04f, 0.04f);
const QColor dotColor = QColor::fromRgbF(0.96f, 0.62f, 0.04f);

} // namespace

QDateTime OfferCountdown::offerEnd(const QDateTime& now)
{
    const QDateTime utc = now.toUTC();
    // The coming Monday; a whole week ahead when today is Monday (dayOfWeek: Monday 1 … Sunday 7).
    return QDateTime(utc.date().addDays(8 - utc.date().dayOfWeek()), QTime(0, 0), QTimeZone::utc());
}

std::array<qint64, 4> OfferCountdown::remainingParts(const QDateTime& now)
{
    const qint64 seconds = std::max<qint64>(0, now.msecsTo(offerEnd(now)) / 1000);
    return {seconds / 86400, seconds % 86400 / 3600, seconds % 3600 / 60, seconds % 60};
}

QString OfferCountdown::remainingText(const std::array<qint64, 4>& parts)
{
    const QString time = QString::asprintf("%02lld:%02lld:%02lld", parts[1], parts[2], parts[3]);
    return parts[0] > 0 ? QStringLiteral("%1d %2").arg(parts[0]).arg(time) : time;
}

OfferCountdown::OfferCountdown(Clock clock, QWidget* parent)
    : QWidget(parent)
    , m_clock(std::move(clock))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_timer.setInterval(tick);
    connect(&m_timer, &QTimer::timeout, this, &OfferCountdown::refresh);
    refresh();
}

QString OfferCountdown::text() const
{
    return lead + endsIn + u' ' + m_remaining;
}

void OfferCountdown::refresh()
{
    const QString remaining = remainingText(remainingParts(m_clock()));
    if (remaining == m_remaining)
        return;
    const bool widthMayChange = remaining.size() != m_remaining.size();
    m_remaining = remaining;
    setAccessibleName(text());
    if (widthMayChange)
        updateGeometry();
    update();
}

void OfferCountdown::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    refresh();
    m_timer.start();
}

void OfferCountdown::hideEvent(QHideEvent* event)
{
    m_timer.stop();
    QWidget::hideEvent(event);
}

QFont OfferCountdown::labelFont() const
{
    return textFont(font(), TextStyle::subheadline, QFont::Medium);
}

QSize OfferCountdown::sizeHint() const
{
    const QFontMetrics metrics(labelFont());
    // The widest digits, so the pill keeps its width as they change.
    QString widest = m_remaining;
    std::replace_if(widest.begin(), widest.end(), [](QChar c) { return c.isDigit(); }, u'0');
    const int textWidth = metrics.horizontalAdvance(lead + endsIn + u' ' + widest);
    return QSize(2 * horizontalPadding + dotSize + spacing + textWidth + 2,
                 2 * verticalPadding + std::max(metrics.height(), dotSize));
}

void OfferCountdown::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(RoundedShape::capsule().path(rect()), Qt::white);

    const QRectF content = QRectF(rect()).adjusted(horizontalPadding, verticalPadding, -horizontalPadding, -verticalPadding);
    painter.setPen(Qt::NoPen);
    painter.setBrush(dotColor);
    painter.drawEllipse(QRectF(content.left(), content.center().y() - dotSize / 2.0, dotSize, dotSize));

    painter.setFont(labelFont());
    const QFontMetrics metrics(painter.font());
    QRectF text = content.adjusted(dotSize + spacing, 0, 0, 0);
    QColor faded = pillText;
    faded.setAlphaF(0.5);
    for (const auto& [piece, color] : {std::pair {lead, pillText}, std::pair {endsIn + u' ', faded},
                                       std::pair {m_remaining, pillText}}) {
        painter.setPen(color);
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, piece);
        text.setLeft(text.left() + metrics.horizontalAdvance(piece));
    }
}

} // namespace ondrila
