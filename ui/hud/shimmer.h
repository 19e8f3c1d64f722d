#pragma once

#include <QObject>
#include <QVariantAnimation>

class QImage;
class QWidget;

namespace ondrila {

// A soft highlight that sweeps across a view's opaque pixels every 1.3 s: a band half the view's
// width, white at 75 % in its middle, moving from fully left of the view (phase -1) to fully
// right of it (phase 1.2). It shows only while active and motion is not reduced; each time it
// shows, the sweep starts again from the left.
class Shimmer : public QObject {
    Q_OBJECT

public:
    static constexpr int sweepMilliseconds = 1300;
    static constexpr qreal startPhase = -1;
    static constexpr qreal endPhase = 1.2;

    // Repaints target as the highlight moves.
    explicit Shimmer(QWidget& target);

    void setActive(bool active, bool reduceMotion);
    bool isShowing() const { return m_showing; }
    qreal phase() const { return m_phase; }

    // Draws the highlight at the phase onto the layer, only where the layer is already drawn.
    static void paint(QImage& layer, qreal phase);

private:
    QWidget& m_target;
    QVariantAnimation m_sweep;
    qreal m_phase = startPhase;
    bool m_showing = false;
};

} // namespace ondrila
