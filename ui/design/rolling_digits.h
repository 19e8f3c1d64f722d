#pragma once

#include <QWidget>

#include <vector>

namespace ondrila {

// A line of text, a price or a count, whose changed characters roll as on a counter counting
// up: the old character rises out, fading, while the new one rises in from below; characters
// that stay slide to their new places, and the width moves from the old text's to the new one's.
// The change is driven from outside, so it can follow the motion of the view around it.
class RollingDigits : public QWidget {
    Q_OBJECT

public:
    // One character's way from the old text to the new: its index in each, -1 where it has none.
    struct Pair {
        int from = -1;
        int to = -1;

        friend bool operator==(const Pair&, const Pair&) = default;
    };

    // Leading and trailing non-digits (a currency sign, a unit) pair with their like when equal;
    // between them the whole parts of the numbers pair from their ends and the fractions from
    // their separators, so units, tens and cents line up.
    static std::vector<Pair> pairs(const QString& from, const QString& to);

    explicit RollingDigits(QWidget* parent = nullptr);

    const QString& text() const { return m_text; }
    // Shows the text at once.
    void setText(const QString& text);
    // Shows the text, rolling in from `from`; the roll is at its start until setProgress moves it.
    void rollFrom(const QString& from);
    // 0 shows the old text, 1 the new one and ends the roll.
    void setProgress(qreal progress);
    bool isRolling() const { return !m_from.isNull(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintRoll(QPainter& painter) const;

    QString m_text;
    QString m_from; // null unless rolling
    qreal m_progress = 1;
};

} // namespace ondrila
