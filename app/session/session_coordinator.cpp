#include "app/session/session_coordinator.h"

#include "app/input/shortcut_probe.h"
#include "app/session/session_account.h"
#include "app/session/session_audio.h"
#include "app/session/session_flags.h"
#include "app/session/session_text.h"
#include "app/session/session_ui.h"
#include "app/shell/app_settings.h"
#include "core/api/ondrila_api.h"
#include "platform/desktop/activity_inhibitor.h"

namespace ondrila {

namespace {

QCoro::Task<> standInWork(QPointer<SessionCoordinator> self, SessionCoordinator::ModeRequest request)
{
    while (const std::optional<QByteArray> chunk = co_await request.audio->next(request.stop)) {
    }
    if (self)
        co_await self->finishSession(request.session);
}

} // namespace

SessionCoordinator::SessionCoordinator(Services services, QObject* parent)
    : QObject(parent)
    , m_events(std::move(services.events))
    , m_flags(services.flags)
    , m_ui(&services.ui)
    , m_text(services.text)
    , m_audio(services.audio)
    , m_api(services.api)
    , m_activity(services.activity)
    , m_copyToClipboard(std::move(services.copyToClipboard))
    , m_sleep(std::move(services.sleep))
    , m_clock(services.clock)
    , m_copyFallback(services.copyFallback)
{
    // Stand-ins until the flows are installed: wait for the recording to end, then finish.
    const QPointer<SessionCoordinator> self(this);
    const ModeWork standIn = [self](ModeRequest request) { return standInWork(self, std::move(request)); };
    m_dictate = standIn;
    m_ask = standIn;
    m_openQuickActions = [](std::optional<FocusSnapshot>) -> QCoro::Task<> { co_return; };

    // A paused tap reports nothing more, so neither the stop press nor Escape would come.
    AppSettings& settings = m_ui->settings();
    connect(&settings, &AppSettings::isPausedChanged, this, [this, &settings] {
        if (settings.isPaused())
            cancelForPause();
    });
}

SessionCoordinator::~SessionCoordinator()
{
    m_stop.request_stop();
    for (Job<>* job : {&m_work, &m_timeLimit, &m_levelPump, &m_muteTask, &m_hudDismissal})
        job->cancel();
    if (m_recording)
        m_audio.stopRecording();
    if (m_activityHeld)
        m_activity.end();
}

void SessionCoordinator::setModeWork(Chord chord, ModeWork work)
{
    (chord == Chord::ask ? m_ask : m_dictate) = std::move(work);
}

void SessionCoordinator::setQuickActionsOpener(std::function<QCoro::Task<>(std::optional<FocusSnapshot>)> opener)
{
    m_openQuickActions = std::move(opener);
}

QCoro::Task<> SessionCoordinator::runHotkeyLoop()
{
    const std::shared_ptr<Channel<HotkeyEvent>> events = m_events;
    const std::stop_token stop = m_stop.get_token();
    const QPointer<SessionCoordinator> self(this);
    while (const std::optional<HotkeyEvent> event = co_await events->next(stop)) {
        if (!self)
            co_return;
        co_await self->handle(*event);
    }
}

QCoro::Task<> SessionCoordinator::handle(HotkeyEvent event)
{
    using Case = HotkeyEvent::Case;
    using Input = FnGestureRecognizer::Input;
    // The probe sees every event first; while a view captures the keys, nothing else does.
    m_ui->probe().handle(event);
    if (m_ui->probe().captures() > 0)
        co_return;

    switch (event.kind) {
    case Case::triggerDown: {
        if (m_ui->account().status() == AuthModel::Status::Kind::restoring) {
            // A press just after launch waits for the saved session rather than take the
            // account for signed out; the release waits in the queue meanwhile.
            const QPointer<SessionCoordinator> self(this);
            co_await m_ui->account().untilRestored();
            if (!self)
                co_return;
        }
        m_readiness = m_ui->readiness();
        if (m_readiness.paused)
            co_return; // dropped: its release yields nothing either
        m_shortcuts = m_ui->settings().shortcuts();
        m_pressKey = event.key;
        m_recognizer.handle(Input::shift(event.shiftHeld));
        co_await route(Input::triggerDown(event.at));
        break;
    }
    case Case::triggerUp:
        co_await route(Input::triggerUp(event.at));
        break;
    case Case::shift:
        co_await route(Input::shift(event.shiftHeld));
        break;
    case Case::space:
        co_await route(Input::space());
        break;
    case Case::otherKey:
        co_await route(Input::otherKey());
        break;
    case Case::recorded:
        break;
    case Case::escape:
        co_await end(QStringLiteral("the Esc key"));
        break;
    case Case::keyActivity:
        dismiss();
        break;
    }
}

QCoro::Task<> SessionCoordinator::route(FnGestureRecognizer::Input input)
{
    using Output = FnGestureRecognizer::Output;
    const std::optional<Output> output = m_recognizer.handle(input);
    if (!output)
        co_return;
    Output gesture = *output;
    if (gesture.kind == Output::Case::pressed && m_pressKey) {
        const std::optional<Chord> chord = m_shortcuts.chord(*m_pressKey, gesture.chord);
        if (chord)
            gesture = Output::pressed(*chord);
        else if (m_machine.state.kind == SessionMachine::State::Case::pressed)
            gesture = Output::cancelled();
        else
            gesture = Output::pressed(Chord::dictate);
    }
    co_await send(SessionMachine::Event::gesture(gesture));
}

QCoro::Task<> SessionCoordinator::send(SessionMachine::Event event)
{
    const std::vector<SessionMachine::Effect> effects = m_machine.handle(event);
    for (const SessionMachine::Effect& effect : effects)
        co_await perform(effect);
}

QCoro::Task<> SessionCoordinator::perform(SessionMachine::Effect effect)
{
    using Case = SessionMachine::Effect::Case;
    switch (effect.kind) {
    case Case::startCapture:
        co_await startCapture();
        break;
    case Case::beginRecording:
        co_await startListening(effect.chord);
        break;
    case Case::finishRecording:
        stopListening();
        break;
    case Case::cancel:
        cancelListening();
        break;
    case Case::discardCapture:
        stopCapture();
        break;
    case Case::openQuickActions: {
        std::optional<FocusSnapshot> target;
        if (m_target)
            target = co_await awaitTarget(m_target);
        co_await m_openQuickActions(std::move(target));
        break;
    }
    case Case::closePanel:
        closePanel();
        break;
    }
}

} // namespace ondrila
