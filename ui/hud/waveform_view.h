#pragma once

#include "ui/design/dynamic_color.h"
#include "ui/design/ondrila_color.h"
#include "ui/hud/level_history.h"

#include <QVariantAnimation>
#include <QWidget>

#include <vector>

namespace ondrila {

// A row of rounded vertical bars, one per level, growing up and down from the centre line with
// the input level. Purely decorative: it takes no input and is hidden from accessibility.
class WaveformView : public QWidget {
    Q_OBJECT

public:
    struct Data {
        LevelHistory levels {0}; // oldest first, each in 0...1
        DynamicColor tint = OndrilaColor::ink;
        bool isActive = true; // when false every bar is a dot
        qreal height = 14; // a level of 1 gives a bar this tall
        qreal barWidth = 2.5; // also the smallest bar height
        qreal spacing = 1.75;
    };

    explicit WaveformView(Data data, QWidget* parent = nullptr);

    const Data& data() const { return m_data; }
    // Level changes move the bars linearly over 0.09 s and activation eases out over 0.25 s,
    // unless motion is reduced or the view is hidden.
    void setData(Data data);

    // n bars and the gaps between them.
    static qreal naturalWidth(const Data& data);
    // The resting height of a bar for the level.
    static qreal barHeight(const Data& data, float level);
    // The bars as drawn now, centred in the view.
    std::vector<QRectF> barRects() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<qreal> targetHeights() const;

    Data m_data;
    std::vector<qreal> m_from;
    std::vector<qreal> m_shown;
    QVariantAnimation m_animation;
};

} // namespace ondrila
