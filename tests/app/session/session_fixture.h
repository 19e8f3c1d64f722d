#pragma once

#include "app/input/shortcut_probe.h"
#include "app/panels/floating_panel.h"
#include "app/panels/hud_model.h"
#include "app/panels/panel_controller.h"
#include "app/panels/quick_actions_model.h"
#include "app/panels/result_model.h"
#include "app/session/session_account.h"
#include "app/session/session_audio.h"
#include "app/session/session_coordinator.h"
#include "app/session/session_flags.h"
#include "app/session/session_text.h"
#include "app/session/session_ui.h"
#include "app/shell/app_settings.h"
#include "core/async/channel.h"
#include "platform/audio/fake/fake_session_sounds.h"
#include "platform/desktop/fake/fake_activity_inhibitor.h"
#include "platform/keys/fake/fake_keyboard_layouts.h"
#include "platform/windows/fake/fake_mouse_down_monitor.h"
#include "platform/windows/fake/fake_panel_window_system.h"
#include "platform/windows/fake/fake_screen_geometry.h"
#include "tests/app/panels/clock_sleeper.h"
#include "tests/support/fake_ondrila_api.h"
#include "tests/support/temp_settings.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ondrila::test {

// Every call the session makes on its devices, in order, in one log.
using CallLog = std::vector<std::string>;

class FakeSessionAccount final : public SessionAccount {
public:
    AuthModel::Status::Kind status() const override { return kind; }
    Plan plan() const override { return planValue; }
    std::optional<SubscriptionInfo::Status> subscriptionStatus() const override { return subscription; }
    void refreshMe() override { ++refreshes; }
    // While `kind` is restoring, waits until restore() gives the account its status.
    QCoro::Task<> untilRestored() override
    {
        if (kind != AuthModel::Status::Kind::restoring)
            co_return;
        const std::shared_ptr<Channel<bool>> done = restored;
        co_await done->next();
    }
    void restore(AuthModel::Status::Kind restoredKind)
    {
        kind = restoredKind;
        restored->finish();
    }

    AuthModel::Status::Kind kind = AuthModel::Status::Kind::signedIn;
    std::shared_ptr<Channel<bool>> restored = Channel<bool>::create();
    Plan planValue = Plan::free;
    std::optional<SubscriptionInfo::Status> subscription;
    int refreshes = 0;
};

class FakeSessionAudio final : public SessionAudio {
public:
    explicit FakeSessionAudio(CallLog& log)
        : m_log(log)
    {
    }

    void setPreferredInput(const std::optional<QString>&) override {}
    Start startRecording() override
    {
        m_log.push_back("startRecording");
        recording = AudioCapture::Recording::open();
        const Start start {recording, Channel<bool>::create()};
        started = start.started;
        if (!startsSlowly)
            endStart(!fails);
        return start;
    }
    // Tells the last start's outcome, as the capture does once the microphone answered.
    void endStart(bool recorded)
    {
        started->send(recorded);
        started->finish();
        if (!recorded)
            recording.finish();
    }
    void stopRecording() override
    {
        m_log.push_back("stopRecording");
        recording.audio->finish();
        recording.levels->finish();
    }
    void muteOutput() override { m_log.push_back("mute"); }
    void unmute() override { m_log.push_back("unmute"); }

    bool fails = false;
    bool startsSlowly = false; // the outcome waits for endStart()
    AudioCapture::Recording recording {Channel<QByteArray>::create(), Channel<float>::create()};
    std::shared_ptr<Channel<bool>> started;

private:
    CallLog& m_log;
};

class FakeSessionText final : public SessionText {
public:
    explicit FakeSessionText(CallLog& log)
        : m_log(log)
    {
    }

    QCoro::Task<std::optional<FocusSnapshot>> snapshot() override
    {
        m_log.push_back("snapshot");
        if (slow) {
            const std::shared_ptr<Channel<bool>> gate = snapshotGate;
            const std::optional<bool> opened = co_await gate->next();
            Q_UNUSED(opened);
        }
        m_log.push_back("snapshotDone");
        std::optional<FocusSnapshot> result = target;
        co_return result;
    }
    QCoro::Task<InsertOutcome> insert(QString text, FocusSnapshot) override
    {
        m_log.push_back("insert:" + text.toStdString());
        inserted.push_back(text);
        InsertOutcome outcome = insertOutcome;
        co_return outcome;
    }
    QCoro::Task<InsertOutcome> write(QString text, FocusSnapshot, std::optional<TextRange>, QString original) override
    {
        m_log.push_back("write:" + text.toStdString());
        written.push_back({text, original});
        InsertOutcome outcome = writeOutcome;
        co_return outcome;
    }
    QCoro::Task<std::optional<Insertion>> undo(Insertion insertion, QString restoring) override
    {
        m_log.push_back("undo:" + restoring.toStdString());
        std::optional<Insertion> result;
        if (undoWorks)
            result = insertion;
        co_return result;
    }

    bool slow = false;
    std::shared_ptr<Channel<bool>> snapshotGate = Channel<bool>::create();
    std::optional<FocusSnapshot> target = FocusSnapshot {};
    InsertOutcome insertOutcome = InsertOutcome::made(Insertion {});
    std::vector<QString> inserted;
    InsertOutcome writeOutcome = InsertOutcome::made(Insertion {});
    bool undoWorks = true;
    std::vector<std::pair<QString, QString>> written;

private:
    CallLog& m_log;
};

class FakeSessionFlags final : public SessionFlags {
public:
    void setSessionActive(bool active) override { sessionActive = active; }
    void setInteractivePanelOpen(bool open) override { interactivePanelOpen = open; }
    void setWatchesActivity(bool watches) override { watchesActivity = watches; }

    bool sessionActive = false;
    bool interactivePanelOpen = false;
    bool watchesActivity = false;
};

// The whole engine over fakes, with the manual clock; the event loop runs from the start.
class SessionFixture : public testing::Test {
protected:
    SessionFixture()
    {
        settings.setPlaysSounds(true);
        panels = std::make_unique<PanelController>(
            hud, quickActions, result,
            PanelController::Services {windows, screens, mouseDowns, sleeper.function(), sleeper.clock});
        ui = std::make_unique<SessionUI>(SessionUI::Services {
            hud, quickActions, result, *panels, settings, account, probe, sounds,
            [this] { return microphone; }, [this] { return popoverItems; }, sleeper.clock});
        coordinator = std::make_unique<SessionCoordinator>(SessionCoordinator::Services {
            events, flags, *ui, text, audio, api, activity,
            [this](const QString& copied) { clipboard.push_back(copied); }, sleeper.function(), sleeper.clock});
        loop.emplace(coordinator->runHotkeyLoop());
    }

    ~SessionFixture() override
    {
        coordinator.reset();
        settle();
    }

    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    void tap(HotkeyEvent event)
    {
        events->send(event);
        settle();
    }

    static constexpr quint16 rightCtrl = 62;
    void press(std::vector<HotkeyEvent> between = {})
    {
        tap(HotkeyEvent::triggerDown(rightCtrl, ++now, false));
        for (const HotkeyEvent& event : between)
            tap(event);
        tap(HotkeyEvent::triggerUp(rightCtrl, ++now));
    }

    using State = SessionMachine::State;
    State state() const { return coordinator->machine().state; }
    // The HUD's notice text, empty while it shows no notice.
    QString noticeMessage() const
    {
        return hud.state() && hud.state()->kind == HUDState::Case::notice ? hud.state()->noticePayload.message : QString();
    }

    CallLog log;
    quint64 now = 1000;
    TempSettings temp;
    FakeKeyboardLayouts layouts;
    AppSettings settings {temp.store(), layouts};
    FakePanelWindowSystem windows;
    FakeScreenGeometry screens;
    FakeMouseDownMonitor mouseDowns;
    ClockSleeper sleeper;
    HUDModel hud;
    QuickActionsModel quickActions;
    ResultModel result;
    std::unique_ptr<PanelController> panels;
    FakeSessionAccount account;
    ShortcutProbe probe {sleeper.function()};
    FakeSessionSounds sounds;
    MicrophoneAccess::Permission microphone = MicrophoneAccess::Permission::granted;
    std::vector<ActionItem> popoverItems;
    std::unique_ptr<SessionUI> ui;
    std::shared_ptr<Channel<HotkeyEvent>> events = Channel<HotkeyEvent>::create();
    FakeSessionFlags flags;
    FakeSessionText text {log};
    FakeSessionAudio audio {log};
    FakeOndrilaAPI api;
    FakeActivityInhibitor activity;
    std::vector<QString> clipboard;
    std::unique_ptr<SessionCoordinator> coordinator;
    std::optional<QCoro::Task<>> loop;
};

} // namespace ondrila::test
