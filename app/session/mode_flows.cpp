#include "app/session/mode_flows.h"

#include "app/panels/floating_panel.h"
#include "app/panels/hud_model.h"
#include "app/panels/panel_controller.h"
#include "app/panels/quick_actions_model.h"
#include "app/panels/result_model.h"
#include "app/session/session_account.h"
#include "app/session/session_flags.h"
#include "app/session/session_notices.h"
#include "app/session/session_text.h"
#include "app/session/session_ui.h"
#include "app/shell/app_settings.h"
#include "core/api/api_error.h"
#include "core/logging/log_categories.h"
#include "core/session/ask_action.h"
#include "core/session/dictate_action.h"
#include "core/session/edit_action.h"
#include "core/session/word_counter.h"
#include "core/stores/actions_store.h"
#include "core/stores/history_store.h"

using namespace Qt::StringLiterals;

namespace ondrila {

namespace {

using Chord = SessionMachine::Chord;

HUDNotice focusNotice(QString message)
{
    return {u"text.cursor"_s, std::move(message), HUDNotice::Tone::info, std::nullopt};
}

// The card's anchor: the selection, else the caret, else the element.
std::optional<QRectF> cardAnchor(const std::optional<FocusSnapshot>& snapshot)
{
    if (!snapshot)
        return std::nullopt;
    for (const std::optional<QRect>& rect : {snapshot->selectionBounds, snapshot->caretBounds, snapshot->elementFrame}) {
        if (rect)
            return QRectF(*rect);
    }
    return std::nullopt;
}

std::optional<QString> appOf(const std::optional<FocusSnapshot>& snapshot)
{
    return snapshot ? snapshot->bundleID : std::nullopt;
}

bool refreshesActionsAfter(const APIError& error, const ActionItem& item)
{
    const bool builtIn = std::holds_alternative<ActionItem::BuiltIn>(item.kind);
    return (error.kind() == APIError::Kind::badRequest && builtIn)
        || (error.kind() == APIError::Kind::server && error.status() == 404 && !builtIn);
}

} // namespace

ModeFlows::ModeFlows(Services services)
    : m_coordinator(&services.coordinator)
    , m_ui(&services.ui)
    , m_flags(services.flags)
    , m_text(services.text)
    , m_api(services.api)
    , m_record(std::move(services.record))
    , m_refreshActions(std::move(services.refreshActions))
    , m_sleep(std::move(services.sleep))
    , m_clock(services.clock)
{
}

QCoro::Task<> ModeFlows::dictate(SessionCoordinator::ModeRequest request)
{
    const std::shared_ptr<ModeFlows> self = shared_from_this(); // lives until the flow ends
    const SessionSettings settings = m_ui->sessionSettings();
    DictateAction action(Transcriber(m_api, m_sleep));

    std::optional<DictateAction::Result> result;
    std::exception_ptr failure;
    try {
        result = co_await action.run(request.audio, settings.languages, settings.raw, request.stop);
    } catch (...) {
        failure = std::current_exception();
    }
    if (result) {
        qCInfo(lcSession, "Dictation: %lld ms, %lld words, languages %s", static_cast<long long>(result->audioMs),
               static_cast<long long>(result->words), qPrintable(settings.languages.join(u',')));
        if (request.stop.stop_requested())
            failure = std::make_exception_ptr(APIError::cancelled());
    }
    if (failure) {
        qCCritical(lcSession, "Dictation failed: %s", qPrintable(APIError::wrapping(failure).description()));
        co_await fail(request.session, failure, request.target);
        co_return;
    }
    if (ended(request.session))
        co_return;

    if (result->text.isEmpty()) {
        m_ui->clearHUD();
        co_await m_coordinator->finishSession(request.session);
        co_return;
    }
    if (!request.target) {
        co_await showInCard(request.session, result->text, result->words, result->audioMs, request.stop);
        co_return;
    }

    const SessionCoordinator::TimePoint shown = m_coordinator->finishProgress();
    m_ui->releasedPanel = m_ui->panels().orderOutKeyPanel();
    const InsertOutcome outcome = co_await m_text.insert(result->text, *request.target);
    if (const auto stopped = m_coordinator->stoppedAt()) {
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(m_clock.now() - *stopped);
        const char* ending = outcome.kind == InsertOutcome::Kind::inserted            ? "inserted"
                             : outcome.kind == InsertOutcome::Kind::copiedToClipboard ? "copied to the clipboard"
                                                                                      : "refused";
        qCInfo(lcLatency, "Dictation %s %lld ms after the stop", ending, static_cast<long long>(elapsed.count()));
    }
    co_await sleepUntil(shown, request.stop);
    // The text is in the document: Escape during the finish ease ends the HUD, not the entry.
    const bool cancelled = ended(request.session);
    if (!cancelled)
        m_coordinator->present(outcome, {}, request.target, request.session);
    m_record({ActionKind::dictate, result->text, result->words, result->audioMs, std::nullopt,
              appOf(request.target)});
    if (m_ui)
        m_ui->account().refreshMe();
    if (!cancelled)
        co_await m_coordinator->finishSession(request.session);
}

QCoro::Task<> ModeFlows::showInCard(SessionCoordinator::SessionId session, QString text, qint64 words, qint64 audioMs,
                                    std::stop_token stop)
{
    qCInfo(lcSession, "Dictation shown in a card: no text field");
    SessionCoordinator::Card card = m_coordinator->card();
    card.askTarget.reset();
    card.askAnswer = text;
    m_coordinator->setCard(std::move(card));
    co_await sleepUntil(m_coordinator->finishProgress(), stop);
    if (ended(session))
        co_return;
    showCard(u"Couldn't find a text field"_s, ActionTheme::dictate.symbol.toString(), ActionTheme::dictate, text,
             {ResultCard::Action::copy}, std::nullopt);
    co_await openPanel(session, Chord::dictate);
    if (ended(session))
        co_return;
    m_record({ActionKind::dictate, text, words, audioMs, std::nullopt, std::nullopt});
    m_ui->account().refreshMe();
}

QCoro::Task<> ModeFlows::ask(SessionCoordinator::ModeRequest request)
{
    const std::shared_ptr<ModeFlows> self = shared_from_this();
    const SessionSettings settings = m_ui->sessionSettings();
    const std::optional<FocusSnapshot> target = request.target;
    AskAction action(m_api, Transcriber(m_api, m_sleep));

    QString question;
    QString answer;
    std::exception_ptr failure;
    try {
        question = co_await action.transcribeQuestion(request.audio, settings.languages, request.stop);
        if (request.stop.stop_requested() || ended(request.session))
            throw APIError::cancelled();
        m_ui->show(HUDState::thinking(HUDMode::ask(target && target->hasSelection())));
        std::optional<QString> context;
        if (target && target->hasSelection())
            context = co_await m_coordinator->selectionText(*target);
        AnswerStream stream = action.ask(question, context);
        while (const std::optional<QString> piece = co_await stream.next(request.stop))
            answer += *piece;
        if (request.stop.stop_requested())
            throw APIError::cancelled();
        answer = answer.trimmed();
        if (answer.isEmpty())
            throw APIError::badRequest(u"No answer came back. Try again."_s);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        co_await fail(request.session, failure, target);
        co_return;
    }
    if (ended(request.session))
        co_return;

    SessionCoordinator::Card card = m_coordinator->card();
    card.askTarget = target;
    card.askAnswer = answer;
    m_coordinator->setCard(std::move(card));
    co_await sleepUntil(m_coordinator->finishProgress(), request.stop);
    if (ended(request.session))
        co_return;
    showCard(question, ActionTheme::ask.symbol.toString(), ActionTheme::ask, answer, {ResultCard::Action::copy}, target);
    co_await openPanel(request.session, Chord::ask);
    if (ended(request.session))
        co_return;
    m_record({ActionKind::ask, answer, WordCounter::count(answer), 0, std::nullopt, appOf(target)});
    m_ui->account().refreshMe();
}

QCoro::Task<> ModeFlows::fail(SessionCoordinator::SessionId session, std::exception_ptr error,
                              std::optional<FocusSnapshot> target)
{
    if (gone())
        co_return;
    m_coordinator->present(error, std::move(target), session);
    co_await m_coordinator->finishSession(session);
}

QCoro::Task<> ModeFlows::openQuickActions(std::optional<FocusSnapshot> snapshot)
{
    const std::shared_ptr<ModeFlows> self = shared_from_this();
    const Readiness readiness = m_ui->readiness();
    if (readiness.block) {
        m_ui->notice(*readiness.block, snapshot);
        m_coordinator->dismissHUD(hold::blocked);
        if (m_coordinator->machine().state.kind == SessionMachine::State::Case::panel)
            co_await m_coordinator->send(SessionMachine::Event::panelClosed());
        co_return;
    }
    if (!snapshot || snapshot->isSecure) {
        co_await refuseOpening(focusNotice(u"Click into some text first"_s), snapshot);
        co_return;
    }
    const std::optional<QString> selected = co_await m_coordinator->selectionText(*snapshot);
    if (gone())
        co_return;
    if (!selected) {
        co_await refuseOpening(focusNotice(u"Select some text first"_s), snapshot);
        co_return;
    }
    SessionCoordinator::Card card = m_coordinator->card();
    card.editTarget = std::pair(*snapshot, *selected);
    m_coordinator->setCard(std::move(card));
    m_coordinator->dismiss();
    std::optional<QRectF> anchor = cardAnchor(snapshot);
    m_ui->showQuickActions(anchor);
    m_flags.setInteractivePanelOpen(true);
    co_await m_coordinator->send(SessionMachine::Event::panelOpened(Chord::edit));
}

QCoro::Task<> ModeFlows::refuseOpening(const HUDNotice& notice, const std::optional<FocusSnapshot>& snapshot)
{
    m_ui->showNotice({notice, NoticeAction::none}, snapshot);
    m_coordinator->dismissHUD(hold::refused);
    if (m_coordinator->machine().state.kind == SessionMachine::State::Case::panel)
        co_await m_coordinator->send(SessionMachine::Event::panelClosed());
}

QCoro::Task<> ModeFlows::runQuickAction(QString id, std::optional<QString> language)
{
    const std::shared_ptr<ModeFlows> self = shared_from_this();
    if (gone() || !m_coordinator->card().editTarget)
        co_return;
    const auto [target, text] = *m_coordinator->card().editTarget;
    const std::optional<ActionItem> item = m_ui->actionItem(id);
    if (!item || !(m_coordinator->machine().state == SessionMachine::State::panel(Chord::edit)))
        co_return;

    m_ui->hideQuickActions();
    m_flags.setInteractivePanelOpen(false);
    co_await m_coordinator->send(SessionMachine::Event::panelSubmitted());
    if (gone())
        co_return;
    const QString title = EditAction::title(item->label, language);
    m_flags.setSessionActive(true);
    m_ui->showHUD(HUDState::thinking(HUDMode::edit(), title));
    m_ui->placeHUD(target);

    // Escape starts a new session: the edit sees that its own has ended.
    const SessionCoordinator::SessionId session = m_coordinator->currentSession();
    m_edit.start([self, session, item = *item, title, language, target, text](std::stop_token) {
        return self->edit(session, item, title, language, target, text);
    });
}

void ModeFlows::startQuickAction(QString id, std::optional<QString> language)
{
    const std::shared_ptr<ModeFlows> self = shared_from_this();
    m_run.start([self, id, language](std::stop_token) { return self->runQuickAction(id, language); });
}

QCoro::Task<> ModeFlows::edit(SessionCoordinator::SessionId session, ActionItem item, QString title,
                              std::optional<QString> language, FocusSnapshot target, QString text)
{
    const std::shared_ptr<ModeFlows> self = shared_from_this();
    const SessionSettings settings = m_ui->sessionSettings();
    EditAction action(m_api);

    QString result;
    std::exception_ptr failure;
    try {
        result = co_await action.run(item, text, language, settings.locale, target.bundleID);
    } catch (...) {
        failure = std::current_exception();
    }
    if (gone())
        co_return;
    const bool cancelled = m_coordinator->currentSession() != session;
    if (!failure && cancelled)
        failure = std::make_exception_ptr(APIError::cancelled());
    if (failure) {
        if (!cancelled && refreshesActionsAfter(APIError::wrapping(failure), item))
            co_await m_refreshActions();
        co_await fail(session, failure, target);
        co_return;
    }

    SessionCoordinator::Card card = m_coordinator->card();
    card.editTarget = std::pair(target, text);
    card.editResult = result;
    m_coordinator->setCard(std::move(card));
    co_await sleepUntil(m_coordinator->finishProgress(), {});
    if (ended(session))
        co_return;
    showCard(title, item.symbol, ActionTheme::edit, result, {ResultCard::Action::copy, ResultCard::Action::insert},
             target);
    co_await openPanel(session, Chord::edit);
    if (ended(session))
        co_return;
    if (language)
        m_ui->settings().setLastTranslateLanguage(*language);
    m_record({ActionKind::edit, result, WordCounter::count(result), 0, title, target.bundleID});
    m_ui->account().refreshMe();
}

QCoro::Task<> ModeFlows::sleepUntil(SessionCoordinator::TimePoint deadline, std::stop_token stop)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - m_clock.now());
    if (left.count() <= 0)
        co_return;
    const bool slept = co_await m_sleep(left, std::move(stop));
    Q_UNUSED(slept); // the callers check whether their session has ended
}

void ModeFlows::showCard(const QString& title, const QString& symbol, const ActionTheme& theme, const QString& text,
                         std::vector<ResultCard::Action> actions, const std::optional<FocusSnapshot>& anchor)
{
    ResultModel& card = m_ui->result();
    card.setTitle(title);
    card.setSymbol(symbol);
    card.setTheme(theme);
    card.setText(text);
    card.setActions(std::move(actions));
    card.setDismissKey(m_ui->settings().shortcuts().dictate.keyLabels().join(u" + "_s));
    card.setPresentation(card.presentation() + 1);
    m_ui->panels().showResult(cardAnchor(anchor));
    clearHUDModel();
}

QCoro::Task<> ModeFlows::openPanel(SessionCoordinator::SessionId session, Chord chord)
{
    if (ended(session))
        co_return;
    m_flags.setInteractivePanelOpen(true);
    m_flags.setSessionActive(false);
    m_coordinator->stopCapture(); // ends the session's process activity; the recording has ended
    co_await m_coordinator->send(SessionMachine::Event::panelOpened(chord));
}

void ModeFlows::clearHUDModel()
{
    HUDModel& hud = m_ui->hud();
    hud.setState(std::nullopt);
    hud.setProgress(std::nullopt);
    hud.setLevels(LevelHistory(11));
}

std::shared_ptr<ModeFlows> installModeFlows(ModeFlows::Services services)
{
    SessionCoordinator& coordinator = services.coordinator;
    SessionUI& ui = services.ui;
    auto flows = std::make_shared<ModeFlows>(std::move(services));
    coordinator.setModeWork(Chord::dictate, [flows](SessionCoordinator::ModeRequest request) {
        return flows->dictate(std::move(request));
    });
    coordinator.setModeWork(Chord::ask, [flows](SessionCoordinator::ModeRequest request) {
        return flows->ask(std::move(request));
    });
    coordinator.setQuickActionsOpener([flows](std::optional<FocusSnapshot> snapshot) {
        return flows->openQuickActions(std::move(snapshot));
    });
    const std::weak_ptr<ModeFlows> weak = flows;
    ui.quickActions().onRun = [weak](const QuickActionsModel::Item& item, const std::optional<QString>& language) {
        if (const std::shared_ptr<ModeFlows> held = weak.lock())
            held->startQuickAction(item.id, language);
    };
    return flows;
}

std::function<void(const HistoryRecord&)> historyRecorder(HistoryStore& history)
{
    const QPointer<HistoryStore> store(&history);
    return [store](const HistoryRecord& entry) {
        if (store)
            store->record(entry.kind, entry.output, entry.words, entry.audioMs, entry.actionName, entry.app);
    };
}

std::function<QCoro::Task<>()> actionsRefresher(ActionsStore& actions)
{
    const QPointer<ActionsStore> store(&actions);
    return [store]() -> QCoro::Task<> {
        if (store)
            co_await store->refresh();
    };
}

} // namespace ondrila
