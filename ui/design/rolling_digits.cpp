#include "ui/design/rolling_digits.h"

#include "ui/design/accessible_role.h"
#include "ui/design/text_style.h"

#include <QPainter>
#include <QtMath>

#include <algorithm>

namespace ondrila {

namespace {

// Where the text's runs begin: its leading non-digits, the whole part of its number, the
// separator with the fraction (from the number's last non-digit on), its trailing non-digits.
struct Runs {
    qsizetype whole;
    qsizetype fraction;
    qsizetype trail;
    qsizetype end;
};

Runs runsOf(const QString& text)
{
    const auto isDigit = [](QChar c) { return c.isDigit(); };
    const auto first = std::find_if(text.begin(), text.end(), isDigit);
    if (first == text.end())
        return {text.size(), text.size(), text.size(), text.size()};
    const qsizetype whole = first - text.begin();
    const qsizetype trail = text.rend() - std::find_if(text.rbegin(), text.rend(), isDigit);
    qsizetype fraction = trail;
    for (qsizetype i = trail - 1; i > whole; --i) {
        if (!text[i].isDigit()) {
            fraction = i;
            break;
        }
    }
    return {whole, fraction, trail, text.size()};
}

qreal lerp(qreal a, qreal b, qreal progress)
{
    return a + (b - a) * progress;
}

} // namespace

std::vector<RollingDigits::Pair> RollingDigits::pairs(const QString& from, const QString& to)
{
    const Runs a = runsOf(from);
    const Runs b = runsOf(to);
    std::vector<Pair> result;
    // Two runs laid side by side from their starts, or from their ends.
    const auto pairRuns = [&](qsizetype aStart, qsizetype aLength, qsizetype bStart, qsizetype bLength, bool fromEnds) {
        for (qsizetype i = 0; i < std::max(aLength, bLength); ++i) {
            const qsizetype aIndex = fromEnds ? aStart + aLength - 1 - i : aStart + i;
            const qsizetype bIndex = fromEnds ? bStart + bLength - 1 - i : bStart + i;
            result.push_back({i < aLength ? int(aIndex) : -1, i < bLength ? int(bIndex) : -1});
        }
    };
    // A sign or unit pairs with its like; another one leaves while the new one arrives.
    const auto pairEqual = [&](qsizetype aStart, qsizetype aLength, qsizetype bStart, qsizetype bLength) {
        if (from.mid(aStart, aLength) == to.mid(bStart, bLength)) {
            pairRuns(aStart, aLength, bStart, bLength, false);
            return;
        }
        pairRuns(aStart, aLength, bStart, 0, false);
        pairRuns(aStart, 0, bStart, bLength, false);
    };
    pairEqual(0, a.whole, 0, b.whole);
    pairRuns(a.whole, a.fraction - a.whole, b.whole, b.fraction - b.whole, true);
    pairRuns(a.fraction, a.trail - a.fraction, b.fraction, b.trail - b.fraction, false);
    pairEqual(a.trail, a.end - a.trail, b.trail, b.end - b.trail);
    return result;
}

RollingDigits::RollingDigits(QWidget* parent)
    : QWidget(parent)
{
    setAccessibleRole(*this, QAccessible::StaticText);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void RollingDigits::setText(const QString& text)
{
    m_text = text;
    m_from = QString();
    m_progress = 1;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void RollingDigits::rollFrom(const QString& from)
{
    if (from == m_text)
        return;
    m_from = from;
    m_progress = 0;
    updateGeometry();
    update();
}

void RollingDigits::setProgress(qreal progress)
{
    if (!isRolling())
        return;
    m_progress = progress;
    if (progress >= 1)
        m_from = QString();
    updateGeometry(); // its width moves from the old text's to the new one's
    update();
}

QSize RollingDigits::sizeHint() const
{
    const QFontMetricsF metrics(font());
    qreal width = metrics.horizontalAdvance(m_text);
    if (isRolling())
        width = lerp(metrics.horizontalAdvance(m_from), width, std::clamp(m_progress, 0.0, 1.0));
    return QSize(qCeil(width) + 1, QFontMetrics(font()).height());
}

void RollingDigits::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(foreground(palette(), ForegroundStyle::primary));
    if (isRolling() && m_progress > 0) {
        paintRoll(painter);
        return;
    }
    painter.drawText(QPointF(0, QFontMetricsF(font()).ascent()), isRolling() ? m_from : m_text);
}

void RollingDigits::paintRoll(QPainter& painter) const
{
    const QFontMetricsF metrics(font());
    const qreal baseline = metrics.ascent();
    const qreal travel = 0.6 * metrics.ascent(); // how far a character rises in or out
    const qreal shown = std::clamp(m_progress, 0.0, 1.0);
    // Old characters are gone halfway, before the narrowing width would cut them.
    const qreal leaving = std::max(0.0, 1 - 2 * shown);
    const auto x = [&](const QString& text, int index) { return metrics.horizontalAdvance(text.left(index)); };
    const auto draw = [&](QChar character, qreal left, qreal rise, qreal opacity) {
        painter.setOpacity(opacity);
        painter.drawText(QPointF(left, baseline - rise), QString(character));
    };
    for (const Pair& pair : pairs(m_from, m_text)) {
        const bool both = pair.from >= 0 && pair.to >= 0;
        const qreal left = both ? lerp(x(m_from, pair.from), x(m_text, pair.to), m_progress)
                                : pair.from >= 0 ? x(m_from, pair.from) : x(m_text, pair.to);
        if (both && m_from[pair.from] == m_text[pair.to]) {
            draw(m_text[pair.to], left, 0, 1);
            continue;
        }
        if (pair.from >= 0)
            draw(m_from[pair.from], left, m_progress * travel, leaving);
        if (pair.to >= 0)
            draw(m_text[pair.to], left, (m_progress - 1) * travel, shown);
    }
}

} // namespace ondrila
