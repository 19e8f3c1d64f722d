#pragma once

#include "app/account/insert_demo_frame.h"
#include "core/async/clock.h"
#include "ui/design/change_fade.h"
#include "ui/hud/transform_effect.h"

#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

#include <memory>

class QGraphicsOpacityEffect;
class QLabel;

namespace ondrila {

class RecordingHUD;

// The animated example beside the sign-in column: a mock e-mail, the words being heard, and the
// recording HUD fed with made-up state, looping every 8 seconds from the moment the demo was
// built. Nothing is live. It redraws every 50 ms while it is visible and Reduce Motion is off;
// under Reduce Motion it shows the still frame. Screen readers read it as one described picture.
class InsertDemo : public QWidget {
    Q_OBJECT

public:
    using Frame = InsertDemoFrame;
    using TimePoint = Frame::TimePoint;

    static constexpr std::chrono::milliseconds interval {50};
    static constexpr int spacing = 24;
    static constexpr int cardWidth = 420;
    static constexpr QSize heardSize {400, 56};
    static constexpr int bodyMinimumHeight = 44;
    static constexpr qreal hiddenHUDScale = 0.82;
    static constexpr qreal hiddenHUDBlur = 6;

    static Frame frame(double elapsed, TimePoint start) { return Frame::at(elapsed, start); }

    // Starts the loop at the clock's present moment.
    explicit InsertDemo(const Clock& clock = Clock::steady(), QWidget* parent = nullptr);

    TimePoint start() const { return m_start; }
    const Frame& shownFrame() const { return m_frame; }
    bool isRunning() const { return m_timer.isActive(); }
    QString bodyText() const;
    QString heardText() const;
    bool showsHeard() const;
    RecordingHUD* hud() const { return m_hud; }
    // The sentence fades in and out over 0.3 s.
    ChangeFade& insertedChange() { return *m_insertedChange; }
    // Draws the frame now, as a tick would.
    void refresh();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void followMotionSetting();
    void apply(const Frame& frame);
    void moveHUD(bool shown);
    void setHUDValues(const TransformEffect::Values& values);

    const Clock& m_clock;
    const TimePoint m_start;
    Frame m_frame;
    bool m_applied = false;
    QTimer m_timer;
    QLabel* m_body;
    std::unique_ptr<ChangeFade> m_insertedChange;
    QLabel* m_heard;
    QGraphicsOpacityEffect* m_heardOpacity;
    RecordingHUD* m_hud;
    TransformEffect* m_hudEffect;
    QVariantAnimation m_hudMotion;
    TransformEffect::Values m_hudFrom;
    TransformEffect::Values m_hudTo;
};

} // namespace ondrila
