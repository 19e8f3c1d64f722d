#pragma once

#include "ui/hud/transform_effect.h"

#include <QVariantAnimation>
#include <QWidget>

namespace ondrila {

// Lets a card grow out of the place below it the first time it is shown: from a flat, narrow,
// blurred sliver at its bottom edge (55 % wide, 20 % tall, transparent) to its full size, with a spring
// (response 0.42 s, damping 0.78). Under Reduce Motion it only fades in, with the reduced-motion
// fade. It opens once; showing it again does not replay the entrance.
class CardEntrance : public QWidget {
    Q_OBJECT

public:
    // The card's look, closed or open.
    static TransformEffect::Values look(bool open, bool reduceMotion);

    // Takes ownership of the content, which fills it.
    explicit CardEntrance(QWidget* content, QWidget* parent = nullptr);

    QWidget* content() const { return m_content; }
    bool isOpen() const { return m_open; }
    // The look drawn now.
    TransformEffect::Values drawnValues() const { return m_effect->values(); }
    QVariantAnimation& animation() { return m_animation; }

    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_content;
    TransformEffect* m_effect;
    bool m_open = false;
    QVariantAnimation m_animation; // progress from closed (0) to open (1)
};

} // namespace ondrila
