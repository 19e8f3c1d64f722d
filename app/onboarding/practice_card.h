#pragma once

#include "ui/design/dynamic_color.h"

#include <QWidget>

#include <vector>

namespace ondrila {

// A practice checklist: its lines one under the other on a filled rounded card, with a thin
// accent bar in the tint along the leading edge. It spans the width it is offered.
class PracticeCard : public QWidget {
    Q_OBJECT

public:
    static constexpr int padding = 16;
    static constexpr int lineSpacing = 12;
    static constexpr qreal cornerRadius = 16;
    static constexpr qreal barWidth = 3;
    static constexpr qreal barInset = 16; // from the top and the bottom

    // Takes ownership of the lines.
    PracticeCard(DynamicColor tint, const std::vector<QWidget*>& lines, QWidget* parent = nullptr);

    const DynamicColor& tint() const { return m_tint; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DynamicColor m_tint;
};

} // namespace ondrila
