#pragma once

#include "app/input/focus_snapshot.h"
#include "app/input/hotkey_event.h"
#include "app/input/insertion.h"
#include "core/async/sleep.h"
#include "app/session/readiness.h"
#include "core/async/channel.h"
#include "core/async/clock.h"
#include "core/async/job.h"
#include "core/audio/audio_capture.h"
#include "core/session/fn_gesture_recognizer.h"
#include "core/session/recording_limit.h"
#include "core/session/session_machine.h"
#include "core/session/shortcut_set.h"
#include "ui/hud/hud_mode.h"

#include <QObject>
#include <QPointer>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace ondrila {

class ActivityInhibitor;
class CopyFallback;
class OndrilaAPI;
class SessionAudio;
class SessionFlags;
class SessionText;
class SessionUI;

// What an insertion offers afterwards: Undo is the only follow-up.
enum class FollowUpKind { undo };

// Runs the voice sessions: takes the event tap's events one at a time, turns them into gestures
// and machine events, and performs each returned effect, in order, before the next event is
// taken. The main event loop is its serial executor: every operation runs on the main thread.
//
// Each session has an id, new at every key-down that starts a capture and at every cancellation;
// endings reported with an older id change nothing, so work that ends late never touches the
// session that followed.
class SessionCoordinator : public QObject {
    Q_OBJECT
public:
    using Chord = SessionMachine::Chord;
    using SessionId = quint64;
    using TimePoint = std::chrono::steady_clock::time_point;

    static constexpr std::chrono::milliseconds maximumRecording = RecordingLimit::maximum;
    static constexpr std::chrono::milliseconds muteDelay {250};
    static constexpr std::chrono::milliseconds insertDelay {80};
    static constexpr std::chrono::milliseconds progressFinish {250};

    // What a Dictate or Ask flow is given when listening begins.
    struct ModeRequest {
        SessionId session = 0;
        Chord chord = Chord::dictate;
        std::shared_ptr<Channel<QByteArray>> audio; // ends once the recording is finished
        std::optional<FocusSnapshot> target;
        std::stop_token stop; // requested when the session is cancelled
    };
    using ModeWork = std::function<QCoro::Task<>(ModeRequest)>;

    // The text of an open result card and what it belongs to.
    struct Card {
        std::optional<std::pair<FocusSnapshot, QString>> editTarget; // snapshot and selected text
        std::optional<QString> editResult;
        std::optional<FocusSnapshot> askTarget;
        QString askAnswer;
    };

    struct Services {
        std::shared_ptr<Channel<HotkeyEvent>> events; // the event tap's
        SessionFlags& flags;
        SessionUI& ui;
        SessionText& text;
        SessionAudio& audio;
        OndrilaAPI& api;
        ActivityInhibitor& activity;
        std::function<void(const QString&)> copyToClipboard; // plain text, left for the user
        SleepFunction sleep;
        const Clock& clock;
        CopyFallback* copyFallback = nullptr; // none: only the selection accessibility gave
    };

    explicit SessionCoordinator(Services services, QObject* parent = nullptr);
    ~SessionCoordinator() override;

    // The flows: Dictate and Ask get the recording when listening begins; Edit opens the Quick
    // Actions popover with the key-down's target. Until set, Dictate and Ask wait for the audio to
    // end and finish the session, and the popover does not open.
    void setModeWork(Chord chord, ModeWork work);
    void setQuickActionsOpener(std::function<QCoro::Task<>(std::optional<FocusSnapshot>)> opener);

    // The event loop: handles each event with all its effects before taking the next; returns
    // when the stream ends or the coordinator goes.
    QCoro::Task<> runHotkeyLoop();
    QCoro::Task<> handle(HotkeyEvent event);
    QCoro::Task<> route(FnGestureRecognizer::Input input);
    // The only way to change the machine: applies the event and performs its effects in order.
    QCoro::Task<> send(SessionMachine::Event event);

    // The capture lifecycle; the effects' bodies.
    QCoro::Task<> startCapture();
    QCoro::Task<> startListening(Chord chord);
    void stopListening();
    void showTranscribingAfterTheAudio();
    void cancelListening();
    void stopCapture();
    void unmuteOutput();
    // Called by a flow when its work ends, with the id it was given; ignored for an older one.
    QCoro::Task<> finishSession(SessionId session);

    // Endings and outcomes. The session argument is the id a flow was given; ignored when older.
    void dismiss();
    QCoro::Task<> end(QString reason);
    QCoro::Task<> cancelFromHUD();
    // Pausing ends a capture or a session in flight at once: nothing is shown, inserted or kept.
    void cancelForPause();
    void closePanel();
    void present(InsertOutcome outcome, std::vector<FollowUpKind> followUps, std::optional<FocusSnapshot> snapshot,
                 std::optional<SessionId> session = std::nullopt);
    void present(std::exception_ptr error, std::optional<FocusSnapshot> snapshot, SessionId session);
    void dismissHUD(std::chrono::milliseconds after);
    // The snapshot's selected text; when accessibility gave none, the copy fallback's. Absent
    // when it is only white space.
    QCoro::Task<std::optional<QString>> selectionText(FocusSnapshot snapshot);

    // The result card and the follow-up chips.
    QCoro::Task<> insertResult();
    QCoro::Task<> copyResult();
    void showCopied(const std::optional<FocusSnapshot>& near);
    // Completes the loading progress; the flows sleep until the instant it returns.
    TimePoint finishProgress();
    // When the recording of the current session stopped, if it did.
    std::optional<TimePoint> stoppedAt() const { return m_stoppedAt; }
    QCoro::Task<> undo(QString chipId);

    // The open card's text, set by the flow that fills the card.
    const Card& card() const { return m_card; }
    void setCard(Card card) { m_card = std::move(card); }

    const SessionMachine& machine() const { return m_machine; }
    SessionId currentSession() const { return m_session; }
    const std::optional<Insertion>& lastInsertion() const { return m_lastInsertion; }

private:
    struct Target;

    static QCoro::Task<> takeSnapshot(SessionText& text, std::shared_ptr<Target> target, const Clock& clock);
    static void logListeningLatency(const Target& target, TimePoint shownAt);
    static QCoro::Task<std::optional<FocusSnapshot>> awaitTarget(std::shared_ptr<Target> target);
    static QCoro::Task<> warmUp(OndrilaAPI& api);
    static QCoro::Task<> muteLater(QPointer<SessionCoordinator> self, SleepFunction sleep, std::stop_token stop);
    static QCoro::Task<> limitRecording(QPointer<SessionCoordinator> self, SleepFunction sleep, std::stop_token stop);
    static QCoro::Task<> pumpLevels(QPointer<SessionUI> ui, std::shared_ptr<Channel<float>> levels, std::stop_token stop);
    static QCoro::Task<> runWork(QPointer<SessionCoordinator> self, ModeWork work, ModeRequest request);
    static QCoro::Task<> hideLater(QPointer<SessionCoordinator> self, QPointer<SessionUI> ui, SleepFunction sleep,
                                   std::chrono::milliseconds after, std::stop_token stop);
    QCoro::Task<> perform(SessionMachine::Effect effect);
    // A flow failed or ended while the machine still records: the capture stops and the machine
    // returns to idle at once.
    void abandonRecording();
    void endActivity();
    bool isCurrent(std::optional<SessionId> session) const { return !session || *session == m_session; }
    bool inPanel() const { return m_machine.state.kind == SessionMachine::State::Case::panel; }

    std::shared_ptr<Channel<HotkeyEvent>> m_events;
    SessionFlags& m_flags;
    QPointer<SessionUI> m_ui;
    SessionText& m_text;
    SessionAudio& m_audio;
    OndrilaAPI& m_api;
    ActivityInhibitor& m_activity;
    std::function<void(const QString&)> m_copyToClipboard;
    SleepFunction m_sleep;
    const Clock& m_clock;
    CopyFallback* m_copyFallback;

    ModeWork m_dictate;
    ModeWork m_ask;
    std::function<QCoro::Task<>(std::optional<FocusSnapshot>)> m_openQuickActions;

    FnGestureRecognizer m_recognizer;
    SessionMachine m_machine;
    Readiness m_readiness;
    ShortcutSet m_shortcuts;
    std::optional<quint16> m_pressKey;
    std::optional<AudioCapture::Recording> m_recording;
    std::shared_ptr<Channel<bool>> m_captureStarted; // whether m_recording's microphone started
    bool m_captureFailed = false;
    HUDMode m_hudMode = HUDMode::dictate();
    std::optional<TimePoint> m_stoppedAt;
    std::shared_ptr<Target> m_target;
    bool m_activityHeld = false;
    bool m_isListening = false;
    bool m_mutesOtherAudio = false;
    SessionId m_session = 0;
    Card m_card;
    std::optional<Insertion> m_lastInsertion;

    Job<> m_targetJob;
    Job<> m_work;
    Job<> m_timeLimit;
    Job<> m_levelPump;
    Job<> m_muteTask;
    Job<> m_hudDismissal;
    std::stop_source m_stop; // ends the loop and every pending task when the coordinator goes
};

} // namespace ondrila
