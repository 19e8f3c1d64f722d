#pragma once

#include <QWidget>

class QHBoxLayout;
class QSpacerItem;

namespace ondrila {

class TextLabel;

// One line of a practice checklist: a round badge with the line's number, or with a check mark
// on ink once the line is done, level with the first line of the wrapping text. Read as one
// element whose value is "Done" once done and empty before.
class PracticeLine : public QWidget {
    Q_OBJECT

public:
    struct Data {
        int number = 1; // shown while not done
        bool done = false;
        QString text; // plain text
        QString spokenText; // what a screen reader reads; the text when empty
    };

    static constexpr int badgeSize = 22;
    static constexpr int spacing = 12;
    // The badge's centre sits this far above the text's first baseline.
    static constexpr int badgeBaselineOffset = 5;
    static constexpr int trailingSpacing = 6;

    // "Done" when done, else empty.
    static QString accessibleValue(bool done);

    explicit PracticeLine(Data data, QWidget* parent = nullptr);

    const Data& data() const { return m_data; }
    void setData(Data data);
    // Puts a widget after the text (a key combination, a link); the text and what follows it
    // then sit on one line, vertically centred, level with the badge.
    void addTrailing(QWidget* widget);

    TextLabel* label() const { return m_label; }
    QWidget* badge() const { return m_badge; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void alignBadge();

    Data m_data;
    QWidget* m_badge;
    QSpacerItem* m_badgeGap;
    TextLabel* m_label;
    QHBoxLayout* m_row = nullptr; // the text and its trailing widgets, once there are any
};

} // namespace ondrila
