#include "ui/design/line_limited_label.h"

#include "ui/design/line_limit.h"
#include "ui/design/wrapped_text.h"

#include <QCache>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ondrila {

namespace {

// Laying out text is most of a label's cost, and a list measures its entries with one label and
// shows them with others: what is laid out is kept for every label.
struct LaidOutText {
    QString text;
    QString font; // QFont::key()
    int width = 0;
    int lines = 0; // the line limit, for a shown text

    bool operator==(const LaidOutText&) const = default;
};

size_t qHash(const LaidOutText& key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.font, key.width, key.lines);
}

constexpr qsizetype keptLayouts = 4096;

QCache<LaidOutText, QSize>& textSizes()
{
    // A text's size is kept at each of the widths it is laid out at.
    static QCache<LaidOutText, QSize> sizes(8 * keptLayouts);
    return sizes;
}

QCache<LaidOutText, QString>& shownTexts()
{
    static QCache<LaidOutText, QString> texts(keptLayouts);
    return texts;
}

// Texts laid out to be drawn, shaped as they were measured: enough for the labels of a screenful
// of list rows and those around it.
QCache<LaidOutText, WrappedText>& drawnTexts()
{
    static QCache<LaidOutText, WrappedText> texts(96);
    return texts;
}

} // namespace

LineLimitedLabel::LineLimitedLabel(Style style, QWidget* parent)
    : TextLabel({style.text, style.weight, style.foreground, true}, parent)
    , m_fontKey(font().key())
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
    return linesHeight(font(), m_reservedLines) + contentsMargins().top() + contentsMargins().bottom();
}

QSize LineLimitedLabel::textSize(int width) const
{
    LaidOutText key {text(), m_fontKey, width};
    if (const QSize* known = textSizes().object(key))
        return *known;
    // A new text is laid out once for every width a layout asks its size at: its widest word, a
    // line per paragraph, the hinted widths and its own.
    const int hinted = hintWidth();
    std::vector<int> widths {width, 0, QWIDGETSIZE_MAX, hinted, hinted / 2, hinted / 4, contentsRect().width()};
    std::sort(widths.begin(), widths.end());
    widths.erase(std::unique(widths.begin(), widths.end()), widths.end());
    const std::vector<qreal> measured(widths.begin(), widths.end());
    std::vector<QSizeF> exact;
    if (WrappedText::drawsAsLabelText(text())) {
        // Shaped for its sizes, the text is laid out for its paint on the way.
        exact.assign(widths.size(), QSizeF(0, 0));
        const int drawnWidth = contentsRect().width();
        auto* drawn = new WrappedText(text(), font(), drawnWidth, measured, &exact);
        drawnTexts().insert({key.text, key.font, drawnWidth}, drawn);
    } else {
        exact = wrappedTextSizes(text(), font(), measured);
    }
    QSize asked;
    for (std::size_t index = 0; index < widths.size(); ++index) {
        const QSize size(int(std::ceil(exact[index].width())), int(std::ceil(exact[index].height())));
        if (widths[index] == width)
            asked = size;
        textSizes().insert({key.text, key.font, widths[index]}, new QSize(size));
    }
    return asked;
}

QSize LineLimitedLabel::labelSize(QSize text) const
{
    const QMargins margins = contentsMargins();
    const QSize size = QSize(text.width() + margins.left() + margins.right(),
                             text.height() + margins.top() + margins.bottom())
                           .expandedTo(minimumSize());
    return QSize(size.width(), std::max(size.height(), reservedHeight()));
}

int LineLimitedLabel::hintWidth() const
{
    // Some 80 characters wide.
    return std::min(fontMetrics().averageCharWidth() * 80, maximumWidth()) - contentsMargins().left()
           - contentsMargins().right();
}

QSize LineLimitedLabel::hintedTextSize() const
{
    // Narrower while the text stays short.
    const int width = hintWidth();
    const int lineSpacing = fontMetrics().lineSpacing();
    QSize text = textSize(width);
    if (text.height() < 4 * lineSpacing && text.width() > width / 2)
        text = textSize(width / 2);
    if (text.height() < 2 * lineSpacing && text.width() > width / 4)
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

void LineLimitedLabel::paintEvent(QPaintEvent* event)
{
    // A selectable QLabel lays its document out again for each new text before it paints it,
    // several times over; without a selection or text cursor to show it draws the same text.
    if (textInteractionFlags() == Qt::NoTextInteraction || hasSelectedText() || hasFocus())
        return TextLabel::paintEvent(event);
    QPainter painter(this);
    drawFrame(&painter);
    QStyleOption option;
    option.initFrom(this);
    const Qt::LayoutDirection direction = text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    int flags = QStyle::visualAlignment(direction, alignment());
    flags |= direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft;
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    if (alignment() != (Qt::AlignLeft | Qt::AlignTop) || !wordWrap() || !isEnabled()
        || !WrappedText::drawsAsLabelText(text()))
        return style()->drawItemText(&painter, contentsRect(), flags, option.palette, isEnabled(), text(),
                                     foregroundRole());
    // As the style draws it, without shaping again a text laid out when it was measured.
    const LaidOutText key {text(), m_fontKey, contentsRect().width()};
    WrappedText* drawn = drawnTexts().object(key);
    if (!drawn) {
        drawn = new WrappedText(key.text, font(), key.width);
        drawnTexts().insert(key, drawn);
    }
    painter.setPen(QPen(option.palette.brush(foregroundRole()), painter.pen().widthF()));
    drawn->draw(painter, contentsRect());
}

void LineLimitedLabel::resizeEvent(QResizeEvent* event)
{
    TextLabel::resizeEvent(event);
    updateShownText();
}

void LineLimitedLabel::changeEvent(QEvent* event)
{
    TextLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        m_fontKey = font().key();
        updateShownText();
    }
}

void LineLimitedLabel::updateShownText()
{
    QString shown = m_fullText;
    if (m_lineLimit) {
        LaidOutText key {m_fullText, m_fontKey, contentsRect().width(), *m_lineLimit};
        if (const QString* known = shownTexts().object(key)) {
            shown = *known;
        } else {
            shown = limitToLines(m_fullText, font(), key.width, key.lines);
            shownTexts().insert(std::move(key), new QString(shown));
        }
    }
    if (shown != text())
        setText(shown);
}

} // namespace ondrila
