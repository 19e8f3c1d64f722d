#pragma once

#include "ui/design/text_label.h"

#include <optional>

namespace ondrila {

// Wrapped plain text shown in at most a number of lines, the last one cut with "…", or in full
// without a limit; it may also keep the height of a number of lines when its text is shorter.
// Its sizes are those QLabel gives wrapped plain text, measured by laying out the text alone: a
// selectable QLabel lays out a whole document several times for each. What a label lays out is
// kept for all of them, by text, font and width. Selectable, it draws its text as a label that
// selects nothing until a selection or the focus asks for QLabel's document.
class LineLimitedLabel : public TextLabel {
    Q_OBJECT

public:
    explicit LineLimitedLabel(Style style, QWidget* parent = nullptr);

    const QString& fullText() const { return m_fullText; }
    void setFullText(QString text);
    std::optional<int> lineLimit() const { return m_lineLimit; }
    void setLineLimit(std::optional<int> lines);
    // The label is never lower than this many lines.
    void setReservedLines(int lines);

    // The number of lines the shown text takes at the current width.
    int shownLineCount() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateShownText();
    int reservedHeight() const;
    // The shown text's size wrapped at this width, rounded up.
    QSize textSize(int width) const;
    // The width of the shown text in the size hint, unless it is short.
    int hintWidth() const;
    // The shown text's size in the size hint.
    QSize hintedTextSize() const;
    // A size of the shown text with the contents margins, the minimum size and the reserved lines.
    QSize labelSize(QSize text) const;

    QString m_fullText;
    QString m_fontKey; // font().key(), which writes the font out: kept for the keys of what is laid out
    std::optional<int> m_lineLimit;
    int m_reservedLines = 0;
};

} // namespace ondrila
