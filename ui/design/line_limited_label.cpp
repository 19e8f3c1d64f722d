#include "ui/design/line_limited_label.h"

#include "ui/design/line_limit.h"

#include <QEvent>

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

QSize LineLimitedLabel::sizeHint() const
{
    const QSize hint = TextLabel::sizeHint();
    return QSize(hint.width(), std::max(hint.height(), reservedHeight()));
}

QSize LineLimitedLabel::minimumSizeHint() const
{
    const QSize hint = TextLabel::minimumSizeHint();
    return QSize(hint.width(), std::max(hint.height(), reservedHeight()));
}

int LineLimitedLabel::heightForWidth(int width) const
{
    return std::max(TextLabel::heightForWidth(width), reservedHeight());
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
