#pragma once

#include "ui/design/spring.h"

#include <QPointF>
#include <QPointer>
#include <QVariantAnimation>

#include <functional>
#include <utility>
#include <vector>

class QGraphicsOpacityEffect;
class QWidget;

namespace ondrila {

// Animates a change of what a widget shows: its old look cross-fades into its new one with one
// motion, so texts that change blend and parts that come or go fade, while what stays the same
// stays still. The new look is the widget as it is at each moment, parts moving inside it
// included. Under Reduce Motion, and while the widget is not on screen, the change shows at
// once.
class ChangeFade {
public:
    ChangeFade(QWidget& target, const Motion& motion);
    ~ChangeFade();

    // Makes the change between a picture of the widget before and one after it.
    void change(const std::function<void()>& apply);
    // Parts inside the widget that move with the change follow its progress (0 to 1, beyond 1
    // for a spring): called at each step of a running change, before the new look is taken.
    void setFollower(std::function<void(qreal progress)> follow);
    // Parts inside the widget that show the change themselves (a price rolling to its new
    // digits, a card that only moves) stay out of the blend and draw as they are; one that was
    // there before the change slides from its old place to its new one. Asked for before and
    // during a change.
    void setLiveParts(std::function<std::vector<QWidget*>()> parts);

    bool isRunning() const { return m_animation.state() == QAbstractAnimation::Running; }
    // Tests drive it to a moment of the change.
    QVariantAnimation& animation() { return m_animation; }

private:
    void step(qreal progress);
    void finish();

    QWidget& m_target;
    std::function<void(qreal)> m_follow;
    std::function<std::vector<QWidget*>()> m_liveParts;
    std::vector<std::pair<QPointer<QWidget>, QPointF>> m_startPlaces; // of the live parts before the change
    QPointer<QWidget> m_curtain; // draws the blend in the widget's place
    QPointer<QGraphicsOpacityEffect> m_effect; // hides the widget meanwhile
    QVariantAnimation m_animation; // progress from the old look (0) to the new one (1)
};

} // namespace ondrila
