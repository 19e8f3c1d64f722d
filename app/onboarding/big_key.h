#pragma once

#include "ui/design/action_theme.h"
#include "ui/design/animated_value.h"

#include <QWidget>

namespace ondrila {

// A large key with a shortcut's label ("F5"), for keys the keyboard drawing does not show. A
// pressed key is filled with the theme's colour, glows and shrinks slightly; under Reduce Motion
// it keeps its size and changes at once. Read as "F5 key", with the value "Pressed" while held.
class BigKey : public QWidget {
    Q_OBJECT

public:
    struct Data {
        QString label;
        bool isPressed = false;
        ActionTheme theme = ActionTheme::dictate;
    };

    static constexpr QSize keySize {150, 130};
    static constexpr qreal radius = 22;
    static constexpr qreal borderWidth = 2;
    static constexpr qreal labelSize = 34;
    static constexpr qreal glowRadius = 18;
    static constexpr qreal glowOpacity = 0.45;
    static constexpr qreal restingOpacity = 0.06; // of the primary colour
    static constexpr qreal pressedScale = 0.95;

    // The drawn scale when pressed or not.
    static qreal scale(bool isPressed, bool reduceMotion);

    explicit BigKey(Data data, QWidget* parent = nullptr);

    const Data& data() const { return m_data; }
    void setData(Data data);
    // The drawn scale now; always 1 under Reduce Motion.
    qreal currentScale() const;
    const QVariantAnimation& pressAnimation() const { return m_scale.animation(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Data m_data;
    AnimatedValue m_scale;
};

} // namespace ondrila
