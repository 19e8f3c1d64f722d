#pragma once

#include "core/async/clock.h"
#include "ui/hud/hud_bubble.h"
#include "ui/hud/hud_listening_row.h"
#include "ui/hud/hud_state.h"
#include "ui/hud/level_history.h"
#include "ui/hud/loading_progress.h"

#include <QSequentialAnimationGroup>
#include <QStringList>
#include <QTimer>
#include <QVariantAnimation>
#include <QPainterPath>
#include <QWidget>

#include <functional>
#include <optional>

namespace ondrila {

class HUDCapsule;

// The floating control of a voice session: one glass capsule whose content, size and tint follow
// the HUD state, sitting on the view's bottom edge, and while listening a hint bubble above it
// (the hovered control's keys, or the countdown of the recording's last seconds). Every user
// action leaves through a callback; hints never take clicks. Time is read from the clock, and
// the listening timer refreshes on each whole second since listening began.
class RecordingHUD : public QWidget {
    Q_OBJECT

public:
    using HoverTarget = HUDHoverTarget;

    struct Metrics {
        static constexpr int width = 140; // listening capsule, and the row of hints above it
        static constexpr int height = 34; // listening, done, follow-up and notice capsules
        static constexpr int loadingWidth = 130; // transcribing, thinking and finished
        static constexpr int loadingHeight = 32;
        static constexpr int controlSize = 22;
        static constexpr int inset = 6;
        static constexpr int spacing = 5;
    };

    // Room around the capsule for its shadow, and above it for the hints.
    static constexpr int sideMargin = 12;
    static constexpr int bottomMargin = 12;
    static constexpr int hintRoom = 44;

    struct Data {
        HUDState state;
        LevelHistory levels {11};
        LoadingProgress progress = LoadingProgress::idle(); // of the current processing phase
        QStringList finishKeys; // key labels of the Finish hint; may be empty
    };

    struct Callbacks {
        std::function<void()> onCancel;
        std::function<void()> onFinish;
        std::function<void(const FollowUpChip&)> onChip;
        std::function<void()> onNoticeAction;
    };

    RecordingHUD(Data data, Callbacks callbacks, const Clock& clock = Clock::steady(),
                 QWidget* parent = nullptr);
    ~RecordingHUD() override;

    const Data& data() const { return m_data; }
    // A change of state moves the capsule to its new frame with the standard motion; entering
    // or leaving the finished state pops it by 6 % (not under Reduce Motion).
    void setData(Data data);

    // Forces the hint of a control (previews); none by default.
    std::optional<HoverTarget> previewHover() const { return m_previewHover; }
    void setPreviewHover(std::optional<HoverTarget> target);
    // The preview target, else the hovered control, but only while listening.
    std::optional<HoverTarget> activeHoverTarget() const;

    // The hint shown above the capsule, if any.
    std::optional<HUDBubble::Data> hint() const;
    QRect capsuleGeometry() const;
    // Where the HUD draws: its capsule and, while one shows, the hint above it.
    QPainterPath drawnShape() const;

Q_SIGNALS:
    void drawnShapeChanged();

public:
    // Exposed so that tests can drive the once-a-second refresh.
    QTimer& secondTimer() { return m_secondTimer; }

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    enum class HintKind { cancel, finish, countdown };

    void hover(HoverTarget target, bool inside);
    void refreshElapsed();
    void updateHint();
    void placeHint();
    QRect restingCapsuleRect() const;
    void moveCapsule(bool animate);
    void pop();
    bool animates() const;

    Data m_data;
    const Clock& m_clock;
    HUDCapsule* m_capsule;
    HUDBubble* m_hint;
    std::optional<HintKind> m_hintKind;
    qreal m_hintOffset = 0;
    QVariantAnimation m_hintFade;
    std::optional<HoverTarget> m_hovered;
    std::optional<HoverTarget> m_previewHover;
    std::optional<int> m_countdown;
    QTimer m_secondTimer;
    QVariantAnimation m_capsuleMotion;
    qreal m_popScale = 1;
    QSequentialAnimationGroup m_pop;
};

} // namespace ondrila
