#include "app/session/session_coordinator.h"

#include "app/panels/floating_panel.h"
#include "app/panels/hud_model.h"
#include "app/panels/panel_controller.h"
#include "app/session/copy_fallback.h"
#include "app/session/session_account.h"
#include "app/session/session_flags.h"
#include "app/session/session_notices.h"
#include "app/session/session_ui.h"
#include "core/api/api_error.h"
#include "core/logging/log_categories.h"

#include <sstream>

using namespace Qt::StringLiterals;

namespace ondrila {

namespace {

std::string printed(const SessionMachine::State& state)
{
    std::ostringstream out;
    PrintTo(state, &out);
    return out.str();
}

FollowUpChip undoChip()
{
    return {u"undo"_s, u"Undo"_s, u"arrow.uturn.backward"_s, ChipState::idle};
}

} // namespace

void SessionCoordinator::dismiss()
{
    m_flags.setWatchesActivity(false);
    const std::optional<HUDState>& state = m_ui->hud().state();
    if (state && state->kind == HUDState::Case::followUp) {
        m_hudDismissal.cancel();
        m_ui->clearHUD();
    }
}

QCoro::Task<> SessionCoordinator::end(QString reason)
{
    if (m_machine.state.kind != SessionMachine::State::Case::idle) {
        qCInfo(lcSession, "Session ended by %s in %s", qPrintable(reason), printed(m_machine.state).c_str());
        co_await send(SessionMachine::Event::escape());
    }
    PanelController& panels = m_ui->panels();
    if (panels.quickActionsPanel().isVisible() || panels.resultPanel().isVisible())
        closePanel();
}

QCoro::Task<> SessionCoordinator::cancelFromHUD()
{
    if (m_machine.state.kind != SessionMachine::State::Case::idle) {
        qCInfo(lcSession, "Session cancelled from the HUD in %s", printed(m_machine.state).c_str());
        co_await send(SessionMachine::Event::escape());
    } else {
        m_ui->clearHUD();
    }
}

void SessionCoordinator::cancelForPause()
{
    using Case = SessionMachine::State::Case;
    m_recognizer = FnGestureRecognizer(); // the tap forgets the press in progress too
    m_pressKey.reset();
    const Case kind = m_machine.state.kind;
    if (kind != Case::pressed && kind != Case::recording && kind != Case::processing)
        return;
    qCInfo(lcSession, "Session cancelled by pausing in %s", printed(m_machine.state).c_str());
    m_machine = SessionMachine();
    ++m_session; // the cancelled session's late endings no longer count
    m_work.cancel();
    stopCapture();
    m_flags.setSessionActive(false);
    m_hudDismissal.cancel();
    m_ui->clearHUD();
}

void SessionCoordinator::closePanel()
{
    m_card.editTarget.reset();
    m_card.editResult.reset();
    m_card.askAnswer.clear();
    m_flags.setInteractivePanelOpen(false);
    PanelController& panels = m_ui->panels();
    if (panels.quickActionsPanel().isVisible())
        panels.hide(panels.quickActionsPanel());
    if (panels.resultPanel().isVisible())
        panels.hide(panels.resultPanel());
}

void SessionCoordinator::present(InsertOutcome outcome, std::vector<FollowUpKind> followUps,
                                 std::optional<FocusSnapshot> snapshot, std::optional<SessionId> session)
{
    if (!isCurrent(session))
        return;
    switch (outcome.kind) {
    case InsertOutcome::Kind::copiedToClipboard:
        m_ui->showHUD(HUDState::notice(copiedInsteadNotice()));
        m_ui->placeHUD(snapshot);
        dismissHUD(hold::copiedInstead);
        return;
    case InsertOutcome::Kind::refused:
        m_ui->showHUD(HUDState::notice(refusedNotice()));
        m_ui->placeHUD(snapshot);
        dismissHUD(hold::refused);
        return;
    case InsertOutcome::Kind::inserted:
        break;
    }
    m_lastInsertion = outcome.insertion;
    if (followUps.empty()) {
        m_ui->show(HUDState::finished(HUDMode::dictate()));
        dismissHUD(hold::finished);
        return;
    }
    std::vector<FollowUpChip> chips(followUps.size(), undoChip());
    m_ui->showHUD(HUDState::followUp(std::move(chips)));
    m_ui->placeHUD(snapshot);
    m_flags.setWatchesActivity(true);
    dismissHUD(hold::undoChip);
}

void SessionCoordinator::present(std::exception_ptr error, std::optional<FocusSnapshot> snapshot, SessionId session)
{
    if (!isCurrent(session))
        return; // a cancelled or older session shows nothing
    abandonRecording();
    const ErrorEnding ending = errorEnding(APIError::wrapping(error));
    switch (ending.kind) {
    case ErrorEnding::Kind::hide:
        m_ui->clearHUD();
        return;
    case ErrorEnding::Kind::quota:
        m_ui->notice(Readiness::Block::quota, snapshot);
        m_ui->account().refreshMe();
        break;
    case ErrorEnding::Kind::notice:
        m_ui->showNotice(ending.notice, snapshot);
        break;
    }
    dismissHUD(ending.hold);
}

void SessionCoordinator::dismissHUD(std::chrono::milliseconds after)
{
    m_hudDismissal.cancel();
    const QPointer<SessionCoordinator> self(this);
    const QPointer<SessionUI> ui = m_ui;
    const SleepFunction sleep = m_sleep;
    m_hudDismissal.start([self, ui, sleep, after](std::stop_token stop) { return hideLater(self, ui, sleep, after, stop); });
}

QCoro::Task<> SessionCoordinator::hideLater(QPointer<SessionCoordinator> self, QPointer<SessionUI> ui,
                                            SleepFunction sleep, std::chrono::milliseconds after, std::stop_token stop)
{
    const bool slept = co_await sleep(after, stop);
    if (!slept || stop.stop_requested())
        co_return;
    if (ui)
        ui->clearHUD();
    if (self)
        self->m_flags.setWatchesActivity(false);
}

QCoro::Task<std::optional<QString>> SessionCoordinator::selectionText(FocusSnapshot snapshot)
{
    if (snapshot.selectedText) {
        std::optional<QString> selected;
        if (snapshot.hasSelection())
            selected = snapshot.selectedText; // as it stands, not trimmed
        co_return selected;
    }
    if (!m_copyFallback)
        co_return std::nullopt;
    std::optional<QString> copied = co_await m_copyFallback->selectedText(std::move(snapshot));
    co_return copied;
}

} // namespace ondrila
