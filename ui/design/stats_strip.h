#pragma once

#include <QWidget>

#include <vector>

class QHBoxLayout;
class QLabel;

namespace ondrila {

// The one-line card of usage figures: a caption on the left, then the figures side by side, each
// a symbol, a number and its unit, sharing the width equally and parted by thin vertical rules.
// Each figure reads as one element ("1,204 words").
class StatsStrip : public QWidget {
    Q_OBJECT

public:
    struct Stat {
        QString symbol;
        QString value; // already formatted
        QString unit;

        // The symbol followed by the unit: a figure keeps its place while its value changes.
        QString id() const { return symbol + unit; }

        friend bool operator==(const Stat&, const Stat&) = default;
    };

    struct Data {
        QString title;
        std::vector<Stat> stats;
    };

    static constexpr int horizontalPadding = 16;
    static constexpr int verticalPadding = 12;
    static constexpr int titleSpacing = 16;
    static constexpr QSize ruleSize {1, 22};
    static constexpr int figureSpacing = 5; // between symbol, value and unit
    static constexpr qreal cornerRadius = 16;

    explicit StatsStrip(Data data, QWidget* parent = nullptr);

    const Data& data() const { return m_data; }
    // Figures whose identities stay in the same order are updated in place.
    void setData(Data data);

    QLabel* titleLabel() const { return m_title; }
    // The figure widgets and the rules between them, left to right.
    const std::vector<QWidget*>& figures() const { return m_figures; }
    const std::vector<QWidget*>& rules() const { return m_rules; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();

    Data m_data;
    QHBoxLayout* m_row;
    QLabel* m_title;
    std::vector<QWidget*> m_figures;
    std::vector<QWidget*> m_rules;
};

} // namespace ondrila
