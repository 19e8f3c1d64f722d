#pragma once

#include "app/input/focus_snapshot.h"
#include "core/async/sleep.h"
#include "app/session/session_coordinator.h"
#include "core/api/action_kind.h"
#include "core/async/clock.h"
#include "core/async/job.h"
#include "core/stores/action_item.h"
#include "ui/design/action_theme.h"
#include "ui/hud/hud_notice.h"
#include "ui/hud/result_card.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace ondrila {

class ActionsStore;
class HistoryStore;
class OndrilaAPI;
class SessionFlags;
class SessionText;
class SessionUI;

// A finished session's entry for History.
struct HistoryRecord {
    ActionKind kind = ActionKind::dictate;
    QString output;
    qint64 words = 0;
    qint64 audioMs = 0;
    std::optional<QString> actionName;
    std::optional<QString> app;

    friend bool operator==(const HistoryRecord&, const HistoryRecord&) = default;
};

// The work of the three modes: Dictate inserts the transcript at the cursor (or shows it in the
// card when there is no text field), Ask shows the answer to a spoken question in the card, and
// Edit runs a Quick Action on the selection and shows the result in the card.
class ModeFlows : public std::enable_shared_from_this<ModeFlows> {
public:
    struct Services {
        SessionCoordinator& coordinator;
        SessionUI& ui;
        SessionFlags& flags;
        SessionText& text;
        OndrilaAPI& api;
        std::function<void(const HistoryRecord&)> record; // HistoryStore::record
        std::function<QCoro::Task<>()> refreshActions; // ActionsStore::refresh
        SleepFunction sleep;
        const Clock& clock;
    };

    explicit ModeFlows(Services services);

    QCoro::Task<> dictate(SessionCoordinator::ModeRequest request);
    QCoro::Task<> ask(SessionCoordinator::ModeRequest request);
    // Checks the focus and the selection, then shows the popover for them.
    QCoro::Task<> openQuickActions(std::optional<FocusSnapshot> snapshot);
    // Runs the popover's item on the selection it was opened for; the edit goes on by itself.
    QCoro::Task<> runQuickAction(QString id, std::optional<QString> language);
    // runQuickAction, held until it ends: the popover's run callback.
    void startQuickAction(QString id, std::optional<QString> language);

private:
    QCoro::Task<> edit(SessionCoordinator::SessionId session, ActionItem item, QString title,
                       std::optional<QString> language, FocusSnapshot target, QString text);
    QCoro::Task<> showInCard(SessionCoordinator::SessionId session, QString text, qint64 words, qint64 audioMs,
                             std::stop_token stop);
    QCoro::Task<> fail(SessionCoordinator::SessionId session, std::exception_ptr error,
                       std::optional<FocusSnapshot> target);
    QCoro::Task<> refuseOpening(const HUDNotice& notice, const std::optional<FocusSnapshot>& snapshot);
    // Sleeps until `deadline` on the clock, or until the stop.
    QCoro::Task<> sleepUntil(SessionCoordinator::TimePoint deadline, std::stop_token stop);
    void showCard(const QString& title, const QString& symbol, const ActionTheme& theme, const QString& text,
                  std::vector<ResultCard::Action> actions, const std::optional<FocusSnapshot>& anchor);
    // The card is open: the session stops working and the machine moves to its panel.
    QCoro::Task<> openPanel(SessionCoordinator::SessionId session, SessionMachine::Chord chord);
    void clearHUDModel();
    bool gone() const { return !m_coordinator || m_ui.isNull(); }
    // The session was cancelled or followed by another: its flow does nothing more.
    bool ended(SessionCoordinator::SessionId session) const
    {
        return gone() || m_coordinator->currentSession() != session;
    }

    QPointer<SessionCoordinator> m_coordinator;
    QPointer<SessionUI> m_ui;
    SessionFlags& m_flags;
    SessionText& m_text;
    OndrilaAPI& m_api;
    std::function<void(const HistoryRecord&)> m_record;
    std::function<QCoro::Task<>()> m_refreshActions;
    SleepFunction m_sleep;
    const Clock& m_clock;
    Job<> m_edit;
    Job<> m_run; // the popover's latest choice
};

// Installs the three flows on the coordinator and the popover's run callback; the flows live as
// long as the coordinator holds them.
std::shared_ptr<ModeFlows> installModeFlows(ModeFlows::Services services);
// The stores behind the flows' History entries and the actions refresh.
std::function<void(const HistoryRecord&)> historyRecorder(HistoryStore& history);
std::function<QCoro::Task<>()> actionsRefresher(ActionsStore& actions);

} // namespace ondrila
