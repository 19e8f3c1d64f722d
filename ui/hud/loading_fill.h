#pragma once

#include "core/async/clock.h"
#include "ui/design/action_theme.h"
#include "ui/hud/loading_progress.h"

#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

#include <chrono>

namespace ondrila {

// A symbol centred in a capsule the size of the view, over which a white band grows from the
// leading edge in step with a LoadingProgress; the part of the symbol inside the band is drawn
// dark. While the symbol is the theme's own it runs the working effect. Frames come from a timer
// owned by the view, which runs while the view is shown and the phase is not yet finished; under
// Reduce Motion the band moves in half-second steps and the symbol stays still. Takes no input
// and is hidden from accessibility.
class LoadingFill : public QWidget {
    Q_OBJECT

public:
    struct Data {
        LoadingProgress progress = LoadingProgress::idle();
        ActionTheme theme = ActionTheme::dictate;
        QString symbol; // empty: the theme's symbol
    };

    static constexpr std::chrono::milliseconds frameInterval {16};
    static constexpr std::chrono::milliseconds reducedMotionInterval {500};

    explicit LoadingFill(Data data, const Clock& clock = Clock::steady(), QWidget* parent = nullptr);

    const Data& data() const { return m_data; }
    // A new symbol cross-fades in over 0.2 s while the view is shown.
    void setData(Data data);

    // The symbol drawn.
    QString symbol() const;
    // Whether the symbol runs its working effect: motion is not reduced and the symbol is the
    // theme's own (it stops, for example, on the check mark of a finished phase).
    bool symbolPulses() const;
    // The band's width now: the view's width times the progress fraction, read at the last
    // half-second step of the phase under Reduce Motion.
    qreal bandWidth() const;

    // Exposed so that tests can drive and inspect the frames.
    QTimer& frameTimer() { return m_frameTimer; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool reduceMotion() const;
    void updateFrameTimer();
    void drawSymbol(QPainter& painter, const QColor& color) const;

    Data m_data;
    const Clock& m_clock;
    QTimer m_frameTimer;
    std::chrono::steady_clock::time_point m_effectStart;
    QString m_previousSymbol;
    QVariantAnimation m_replace;
};

} // namespace ondrila
