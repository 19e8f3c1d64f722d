#include "app/session/session_coordinator.h"

#include "app/panels/floating_panel.h"
#include "app/panels/hud_model.h"
#include "app/panels/panel_controller.h"
#include "app/session/session_notices.h"
#include "app/session/session_text.h"
#include "app/session/session_ui.h"

using namespace Qt::StringLiterals;

namespace ondrila {

QCoro::Task<> SessionCoordinator::insertResult()
{
    if (!m_card.editTarget || !m_card.editResult)
        co_return;
    const auto [snapshot, selected] = *m_card.editTarget;
    const QString text = *m_card.editResult;
    closePanel();
    if (inPanel())
        co_await send(SessionMachine::Event::panelClosed());

    const bool slept = co_await m_sleep(insertDelay, std::stop_token());
    Q_UNUSED(slept);
    if (!m_ui)
        co_return;
    m_ui->releasedPanel = m_ui->panels().orderOutKeyPanel();

    const InsertOutcome outcome = co_await m_text.write(text, snapshot, snapshot.selectedRange, selected);
    present(outcome, {FollowUpKind::undo}, snapshot);
}

QCoro::Task<> SessionCoordinator::copyResult()
{
    const QString text = m_card.editResult ? *m_card.editResult : m_card.askAnswer;
    if (text.isEmpty())
        co_return;
    const std::optional<FocusSnapshot> anchor = m_card.editTarget ? std::optional(m_card.editTarget->first)
                                                                  : m_card.askTarget;
    m_copyToClipboard(text);
    closePanel();
    if (inPanel())
        co_await send(SessionMachine::Event::panelClosed());
    showCopied(anchor);
}

void SessionCoordinator::showCopied(const std::optional<FocusSnapshot>& near)
{
    m_ui->showHUD(HUDState::done(u"Copied"_s));
    m_ui->placeHUD(near);
    dismissHUD(hold::copied);
}

SessionCoordinator::TimePoint SessionCoordinator::finishProgress()
{
    std::optional<LoadingProgress> progress = m_ui->hud().progress();
    if (progress) {
        progress->completedAt = m_clock.now();
        m_ui->hud().setProgress(progress);
    }
    return m_clock.now() + progressFinish;
}

QCoro::Task<> SessionCoordinator::undo(QString chipId)
{
    if (chipId != u"undo"_s)
        co_return;
    m_hudDismissal.cancel();
    if (!m_lastInsertion) {
        m_ui->clearHUD();
        co_return;
    }
    m_ui->hud().markChip(chipId, ChipState::running);
    const Insertion insertion = *m_lastInsertion;
    const std::optional<Insertion> restored = co_await m_text.undo(insertion, insertion.original);
    m_lastInsertion.reset();
    if (!m_ui)
        co_return;
    if (restored) {
        m_ui->clearHUD();
        co_return;
    }
    m_ui->show(HUDState::notice(undoFailedNotice()));
    dismissHUD(hold::undoFailed);
}

} // namespace ondrila
