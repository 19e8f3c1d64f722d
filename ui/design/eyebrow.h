#pragma once

#include "ui/design/dynamic_color.h"

#include <QWidget>

namespace ondrila {

// A small capsule label with a coloured dot, set above titles.
class Eyebrow : public QWidget {
    Q_OBJECT

public:
    struct Data {
        QString text; // shown as it stands
        DynamicColor tint; // the dot's colour
    };

    static constexpr qreal dotSize = 6;
    static constexpr qreal spacing = 8; // between dot and text
    static constexpr qreal horizontalPadding = 12;
    static constexpr qreal verticalPadding = 5;

    explicit Eyebrow(Data data, QWidget* parent = nullptr);

    const Data& data() const { return m_data; }
    void setData(Data data);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont textFont() const;

    Data m_data;
};

} // namespace ondrila
