#include "ui/design/line_limited_label.h"

#include "ui/design/line_limit.h"

#include <QEvent>
#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace ondrila {

LineLimitedLabel::LineLimitedLabel(Style style, QWidget* parent)
    : TextLabel({style.text, style.weight, style.foreground, true}, parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void LineLimitedLabel::setFullText(QString text)
{
    m_fullText = std::move(text);
    updateShownText();
}

void LineLimitedLabel::setLineLimit(std::optional<int> lines)
{
    m_lineLimit = lines;
    updateShownText();
}

void LineLimitedLabel::setReservedLines(int lines)
{
    m_reservedLines = lines;
    updateGeometry();
}

int LineLimitedLabel::shownLineCount() const
{
    return wrappedLineCount(text(), font(), contentsRect().width());
}

int LineLimitedLabel::reservedHeight() const
{
    const QFontMetricsF metrics(font());
    return int(std::ceil(m_reservedLines * metrics.lineSpacing())) + contentsMargins().top()
           + contentsMargins().bottom();
}

QSize LineLimitedLabel::textSize(int width) const
{
    // A layout asks for the sizes at a few widths several times each.
    if (m_sizedText != text() || m_sizedFont != font() || m_textSizes.size() >= maxKeptSizes) {
        m_textSizes.clear();
        m_sizedText = text();
        m_sizedFont = font();
    }
    if (const auto known = m_textSizes.constFind(width); known != m_textSizes.cend())
        return *known;
    const QSizeF exact = wrappedTextSize(text(), font(), width);
    const QSize size(int(std::ceil(exact.width())), int(std::ceil(exact.height())));
    m_textSizes.insert(width, size);
    return size;
}

QSize LineLimitedLabel::labelSize(QSize text) const
{
    const QMargins margins = contentsMargins();
    const QSize size = QSize(text.width() + margins.left() + margins.right(),
                             text.height() + margins.top() + margins.bottom())
                           .expandedTo(minimumSize());
    return QSize(size.width(), std::max(size.height(), reservedHeight()));
}

QSize LineLimitedLabel::hintedTextSize() const
{
    // Some 80 characters wide, narrower while the text stays short.
    const QFontMetrics metrics(font());
    const int width = std::min(metrics.averageCharWidth() * 80, maximumWidth()) - contentsMargins().left()
                      - contentsMargins().right();
    QSize text = textSize(width);
    if (text.height() < 4 * metrics.lineSpacing() && text.width() > width / 2)
        text = textSize(width / 2);
    if (text.height() < 2 * metrics.lineSpacing() && text.width() > width / 4)
        text = textSize(width / 4);
    return text;
}

QSize LineLimitedLabel::sizeHint() const
{
    return labelSize(hintedTextSize());
}

QSize LineLimitedLabel::minimumSizeHint() const
{
    // The widest word, and one line unless the size hint is lower.
    return labelSize(QSize(textSize(0).width(), std::min(textSize(QWIDGETSIZE_MAX).height(), hintedTextSize().height())));
}

int LineLimitedLabel::heightForWidth(int width) const
{
    return labelSize(textSize(width - contentsMargins().left() - contentsMargins().right())).height();
}

void LineLimitedLabel::resizeEvent(QResizeEvent* event)
{
    TextLabel::resizeEvent(event);
    updateShownText();
}

void LineLimitedLabel::changeEvent(QEvent* event)
{
    TextLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateShownText();
}

void LineLimitedLabel::updateShownText()
{
    const QString shown = m_lineLimit ? limitToLines(m_fullText, font(), contentsRect().width(), *m_lineLimit)
                                      : m_fullText;
    if (shown != text())
        setText(shown);
}

} // namespace ondrila
