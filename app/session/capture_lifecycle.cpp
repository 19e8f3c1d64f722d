#include "app/session/session_coordinator.h"

#include "app/panels/floating_panel.h"
#include "app/panels/hud_model.h"
#include "app/panels/panel_controller.h"
#include "app/session/session_audio.h"
#include "app/session/session_flags.h"
#include "app/session/session_notices.h"
#include "app/session/session_text.h"
#include "app/session/session_ui.h"
#include "core/api/ondrila_api.h"
#include "core/logging/log_categories.h"
#include "platform/desktop/activity_inhibitor.h"

using namespace Qt::StringLiterals;

namespace ondrila {

// The focus snapshot of a key-down, awaited by whoever needs it, as often as needed.
struct SessionCoordinator::Target {
    TimePoint pressedAt;
    TimePoint readyAt;
    bool ready = false;
    std::optional<FocusSnapshot> snapshot;
    std::shared_ptr<Channel<bool>> done = Channel<bool>::create();
};

QCoro::Task<> SessionCoordinator::takeSnapshot(SessionText& text, std::shared_ptr<Target> target, const Clock& clock)
{
    std::optional<FocusSnapshot> snapshot = co_await text.snapshot();
    target->readyAt = clock.now();
    target->snapshot = std::move(snapshot);
    target->ready = true;
    target->done->finish();
}

void SessionCoordinator::logListeningLatency(const Target& target, TimePoint shownAt)
{
    using std::chrono::duration_cast, std::chrono::milliseconds;
    const auto sincePress = duration_cast<milliseconds>(shownAt - target.pressedAt).count();
    const auto snapshot = duration_cast<milliseconds>(target.readyAt - target.pressedAt).count();
    qCInfo(lcLatency, "Listening HUD shown %lld ms after the key-down; the focus snapshot took %lld ms",
           static_cast<long long>(sincePress), static_cast<long long>(snapshot));
}

QCoro::Task<std::optional<FocusSnapshot>> SessionCoordinator::awaitTarget(std::shared_ptr<Target> target)
{
    if (!target->ready) {
        const std::optional<bool> ended = co_await target->done->next();
        Q_UNUSED(ended);
    }
    std::optional<FocusSnapshot> snapshot = target->snapshot;
    co_return snapshot;
}

QCoro::Task<> SessionCoordinator::warmUp(OndrilaAPI& api)
{
    try {
        co_await api.warm();
    } catch (...) {
        // The warm-up is a hint to the server; its failures do not matter.
    }
}

QCoro::Task<> SessionCoordinator::startCapture()
{
    ++m_session; // a new session begins at this key-down
    m_hudDismissal.cancel();
    m_flags.setWatchesActivity(false);
    m_lastInsertion.reset();
    m_captureStarted.reset();

    PanelController& panels = m_ui->panels();
    panels.hide(panels.quickActionsPanel());
    panels.hide(panels.resultPanel());
    panels.pillPanel().hide();

    auto target = std::make_shared<Target>();
    target->pressedAt = m_clock.now();
    m_target = target;
    SessionText& text = m_text;
    const Clock& clock = m_clock;
    m_targetJob.start([&text, target, &clock](std::stop_token) { return takeSnapshot(text, target, clock); });

    if (m_readiness.block)
        co_return; // reported when listening would begin

    if (!m_activityHeld)
        m_activityHeld = m_activity.begin(u"Ondrila voice session"_s);

    QCoro::Task<> warm = warmUp(m_api); // runs on by itself; nothing waits for it
    Q_UNUSED(warm);

    const SessionSettings settings = m_ui->sessionSettings();
    m_mutesOtherAudio = settings.mutesOtherAudio;
    m_audio.setPreferredInput(settings.inputDeviceUID);
    const SessionAudio::Start start = m_audio.startRecording();
    m_recording = start.recording;
    m_captureStarted = start.started;
    m_captureFailed = false;
}

QCoro::Task<> SessionCoordinator::startListening(Chord chord)
{
    // Dictate's HUD needs nothing of the focused program: it shows at once, and moves off the
    // caret once the snapshot tells where that is. A slow program no longer holds it back.
    std::optional<HUDState> early;
    if (chord == Chord::dictate && m_target && !m_target->ready && !m_readiness.block && m_recording
        && !m_captureFailed) {
        m_hudMode = HUDMode::dictate();
        early = HUDState::listening(m_hudMode, m_clock.now());
        m_ui->showHUD(*early);
        m_ui->placeHUD(std::nullopt);
    }

    // Both waits may outlast the coordinator.
    const QPointer<SessionCoordinator> self(this);
    const SessionId session = m_session;
    const std::shared_ptr<Channel<bool>> started = m_captureStarted;
    std::optional<FocusSnapshot> target;
    if (m_target)
        target = co_await awaitTarget(m_target);
    const std::optional<bool> captureStarted = started ? co_await started->next() : std::nullopt;
    if (!self)
        co_return;

    if (!(m_machine.state == SessionMachine::State::recording(chord))) {
        if (isCurrent(session) && m_machine.state == SessionMachine::State::processing(chord)) {
            // Stopped before listening began: no work was started to end the session.
            qCInfo(lcSession, "The recording was stopped before listening began; the session ends.");
            m_ui->clearHUD();
            co_await finishSession(session);
            co_return;
        }
        // An Escape or another event moved the session on meanwhile; whatever did so without
        // showing anything leaves no listening HUD behind.
        if (early && m_ui->hud().state() == early)
            m_ui->clearHUD();
        co_return;
    }
    m_captureFailed = !captureStarted.value_or(false);

    if (m_readiness.block || !m_recording || m_captureFailed) {
        if (m_readiness.block) {
            m_ui->notice(*m_readiness.block, target);
        } else {
            m_ui->showNotice(blockNotice(Readiness::Block::microphone, {}, {}), target);
        }
        dismissHUD(hold::blocked);
        m_machine.state = SessionMachine::State::idle();
        m_machine.releaseOwed = false;
        m_flags.setSessionActive(false);
        stopCapture();
        co_return;
    }

    m_hudMode = chord == Chord::ask ? HUDMode::ask(target && target->hasSelection()) : HUDMode::dictate();
    m_flags.setSessionActive(true);
    m_ui->showHUD(early ? *early : HUDState::listening(m_hudMode, m_clock.now()));
    m_ui->placeHUD(target);
    if (m_target)
        logListeningLatency(*m_target, early ? early->startedAt : m_clock.now());
    m_isListening = true;
    m_ui->play(SessionSound::start);

    const SleepFunction sleep = m_sleep;
    if (m_mutesOtherAudio)
        m_muteTask.start([self, sleep](std::stop_token stop) { return muteLater(self, sleep, stop); });
    const QPointer<SessionUI> ui = m_ui;
    const std::shared_ptr<Channel<float>> levels = m_recording->levels;
    m_levelPump.start([ui, levels](std::stop_token stop) { return pumpLevels(ui, levels, stop); });
    m_timeLimit.start([self, sleep](std::stop_token stop) { return limitRecording(self, sleep, stop); });

    ModeRequest request {m_session, chord, m_recording->audio, target, {}};
    const ModeWork work = chord == Chord::ask ? m_ask : m_dictate;
    m_work.start([self, work, request](std::stop_token stop) mutable {
        request.stop = stop;
        return runWork(self, work, std::move(request));
    });
}

QCoro::Task<> SessionCoordinator::muteLater(QPointer<SessionCoordinator> self, SleepFunction sleep,
                                            std::stop_token stop)
{
    const bool slept = co_await sleep(muteDelay, stop);
    Q_UNUSED(slept); // a stop is seen below, as the task's own cancellation
    if (self && self->m_isListening && !stop.stop_requested())
        self->m_audio.muteOutput();
}

QCoro::Task<> SessionCoordinator::limitRecording(QPointer<SessionCoordinator> self, SleepFunction sleep,
                                                 std::stop_token stop)
{
    const bool slept = co_await sleep(maximumRecording, stop);
    if (!slept || stop.stop_requested() || !self)
        co_return;
    co_await self->send(SessionMachine::Event::timeLimit());
}

QCoro::Task<> SessionCoordinator::pumpLevels(QPointer<SessionUI> ui, std::shared_ptr<Channel<float>> levels,
                                             std::stop_token stop)
{
    while (const std::optional<float> level = co_await levels->next(stop)) {
        if (!ui)
            co_return;
        LevelHistory history = ui->hud().levels();
        history.push(*level);
        ui->hud().setLevels(std::move(history));
    }
}

QCoro::Task<> SessionCoordinator::runWork(QPointer<SessionCoordinator> self, ModeWork work, ModeRequest request)
{
    if (!self)
        co_return;
    try {
        co_await work(std::move(request));
    } catch (const std::exception& error) {
        // The flows present their own failures; one that escapes is only logged.
        qCWarning(lcSession) << "Session work failed:" << error.what();
    }
}

void SessionCoordinator::stopListening()
{
    m_timeLimit.cancel();
    m_levelPump.cancel();
    m_stoppedAt = m_clock.now();
    m_audio.stopRecording();
    m_recording.reset();
    unmuteOutput();
    m_ui->play(SessionSound::stop);
    showTranscribingAfterTheAudio();
}

void SessionCoordinator::showTranscribingAfterTheAudio()
{
    // The stopped recording's last chunk and end message reach the socket through two event-loop
    // hops, the transcriber's copy into its clip and then the socket's sender; a HUD change run
    // between them would hold the end back by the time it takes to draw. So the HUD changes two
    // hops from now, once the end went out, unless the session ended meanwhile or the HUD already
    // shows what came after (the flow may even have ended and cleared it).
    const auto show = [this, session = m_session, wasShown = m_ui->hud().state().has_value(),
                       transcribing = HUDState::transcribing(m_hudMode)] {
        const std::optional<HUDState>& shown = m_ui->hud().state();
        if (isCurrent(session) && m_machine.state.kind == SessionMachine::State::Case::processing
            && shown.has_value() == wasShown && (!shown || shown->kind == HUDState::Case::listening))
            m_ui->show(transcribing);
    };
    QMetaObject::invokeMethod(
        this, [this, show] { QMetaObject::invokeMethod(this, show, Qt::QueuedConnection); }, Qt::QueuedConnection);
}

void SessionCoordinator::cancelListening()
{
    const bool wasListening = m_isListening;
    ++m_session; // the cancelled session's late endings no longer count
    m_work.cancel();
    stopCapture();
    m_flags.setSessionActive(false);
    if (wasListening)
        m_ui->play(SessionSound::cancel);
    m_ui->show(HUDState::notice(canceledNotice()));
    dismissHUD(hold::canceled);
}

void SessionCoordinator::stopCapture()
{
    m_timeLimit.cancel();
    m_levelPump.cancel();
    m_audio.stopRecording();
    m_recording.reset();
    unmuteOutput();
    endActivity();
}

void SessionCoordinator::unmuteOutput()
{
    m_isListening = false;
    m_muteTask.cancel();
    m_audio.unmute();
}

void SessionCoordinator::endActivity()
{
    if (!m_activityHeld)
        return;
    m_activity.end();
    m_activityHeld = false;
}

void SessionCoordinator::abandonRecording()
{
    if (m_machine.state.kind != SessionMachine::State::Case::recording)
        return;
    m_machine.state = SessionMachine::State::idle();
    m_machine.releaseOwed = false;
    m_flags.setSessionActive(false);
    stopCapture();
}

QCoro::Task<> SessionCoordinator::finishSession(SessionId session)
{
    if (!isCurrent(session))
        co_return;
    m_work.reset(); // the caller is that work: it is not cancelled
    abandonRecording();
    m_flags.setSessionActive(false);
    co_await send(SessionMachine::Event::finished());
    endActivity();
}

} // namespace ondrila
