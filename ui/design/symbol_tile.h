#pragma once

#include "ui/design/animated_value.h"
#include "ui/design/dynamic_color.h"

#include <QWidget>

namespace ondrila {

// A symbol in a colour, centred on a rounded square washed with that colour at 16 %. Purely
// decorative: assistive technologies do not see it.
class SymbolTile : public QWidget {
    Q_OBJECT

public:
    struct Data {
        QString symbol;
        DynamicColor tint;
        qreal size = 26; // the side of the square
        qreal glyphSize = 12;
        qreal radius = 7;
    };

    static constexpr qreal washOpacity = 0.16;

    explicit SymbolTile(Data data, QWidget* parent = nullptr);

    const Data& data() const { return m_data; }
    void setData(Data data);

    // The opacity of the whole tile; a change fades over 0.15 s, ease-out.
    qreal opacity() const { return m_opacity.value(); }
    qreal targetOpacity() const { return m_targetOpacity; }
    void setOpacity(qreal opacity);
    const QVariantAnimation& opacityAnimation() const { return m_opacity.animation(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Data m_data;
    qreal m_targetOpacity = 1;
    AnimatedValue m_opacity;
};

} // namespace ondrila
