#include "tests/support/fake_ondrila_api.h"

#include "core/api/ask_request.h"

#include <QJsonObject>
#include <QTimer>

namespace ondrila::test {

void FakeOndrilaAPI::failNext(Operation operation, const APIError& error)
{
    failures_[operation].append(error);
}

void FakeOndrilaAPI::setDelay(Operation operation, std::chrono::milliseconds delay)
{
    delays_.insert(operation, delay);
}

void FakeOndrilaAPI::hold(Operation operation)
{
    holding_.insert(operation);
}

bool FakeOndrilaAPI::release(Operation operation)
{
    QList<Held>& waiting = held_[operation];
    while (!waiting.isEmpty()) {
        const Held held = waiting.takeFirst();
        if (!held.stop.stop_requested()) {
            held.gate->send(true);
            return true;
        }
    }
    return false;
}

QList<FakeOndrilaAPI::Call> FakeOndrilaAPI::calls(Operation operation) const
{
    QList<Call> matching;
    for (const Call& call : calls_) {
        if (call.operation == operation)
            matching.append(call);
    }
    return matching;
}

std::optional<APIError> FakeOndrilaAPI::takeFailure(Operation operation)
{
    QList<APIError>& queued = failures_[operation];
    if (queued.isEmpty())
        return std::nullopt;
    return queued.takeFirst();
}

QCoro::Task<void> FakeOndrilaAPI::enter(Operation operation, QJsonValue argument, std::stop_token stop)
{
    calls_.append({operation, std::move(argument)});
    const std::chrono::milliseconds delay = delays_.value(operation, std::chrono::milliseconds(0));
    if (delay.count() > 0) {
        // A call still waiting when its test ends must not answer into the next test's objects.
        const std::shared_ptr<Channel<bool>> elapsed = Channel<bool>::create();
        QTimer::singleShot(delay, &delayTimers_, [elapsed] { elapsed->send(true); });
        if (!co_await elapsed->next(stop))
            throw APIError::cancelled();
    }
    if (holding_.contains(operation)) {
        const Held held {Channel<bool>::create(), stop};
        held_[operation].append(held);
        if (!co_await held.gate->next(stop))
            throw APIError::cancelled();
    }
    if (std::optional<APIError> failure = takeFailure(operation))
        throw *failure;
}

QCoro::Task<MeResponse> FakeOndrilaAPI::me(std::stop_token stop)
{
    co_await enter(Operation::me, {}, stop);
    MeResponse answer = answers.me;
    co_return answer;
}

QCoro::Task<QList<QuickAction>> FakeOndrilaAPI::builtinActions(std::stop_token stop)
{
    co_await enter(Operation::builtinActions, {}, stop);
    QList<QuickAction> answer = answers.builtinActions;
    co_return answer;
}

QCoro::Task<void> FakeOndrilaAPI::warm()
{
    try {
        co_await enter(Operation::warm, {}, {});
    } catch (const APIError&) {
        // A warm-up never reports a failure.
    }
}

QCoro::Task<QString> FakeOndrilaAPI::edit(EditRequest request, std::stop_token stop)
{
    co_await enter(Operation::edit, request.toJson(), stop);
    QString answer = answers.editedText;
    co_return answer;
}

AnswerStream FakeOndrilaAPI::ask(QString question, std::optional<QString> context)
{
    calls_.append({Operation::ask, AskRequest{.context = std::move(context), .question = std::move(question)}.toJson()});
    auto pieces = Channel<QString>::create();
    if (std::optional<APIError> failure = takeFailure(Operation::ask)) {
        pieces->finish(std::make_exception_ptr(*failure));
    } else {
        for (const QString& piece : answers.answerPieces)
            pieces->send(piece);
        pieces->finish();
    }
    return AnswerStream(std::move(pieces), std::stop_source());
}

QCoro::Task<TranscribeResponse> FakeOndrilaAPI::transcribe(std::shared_ptr<Channel<QByteArray>> audio,
                                                           TranscribeConfig config, std::stop_token stop)
{
    Q_UNUSED(config);
    qint64 bytes = 0;
    while (std::optional<QByteArray> chunk = co_await audio->next(stop))
        bytes += chunk->size();
    if (audioEnded)
        audioEnded();
    co_await enter(Operation::transcribeAudio, bytes, stop);
    TranscribeResponse answer = answers.transcript;
    co_return answer;
}

QCoro::Task<TranscribeResponse> FakeOndrilaAPI::transcribe(QByteArray clip, TranscribeConfig config,
                                                           std::stop_token stop)
{
    Q_UNUSED(config);
    co_await enter(Operation::transcribeClip, static_cast<qint64>(clip.size()), stop);
    TranscribeResponse answer = answers.transcript;
    co_return answer;
}

QCoro::Task<QList<UserAction>> FakeOndrilaAPI::userActions(std::stop_token stop)
{
    co_await enter(Operation::userActions, {}, stop);
    QList<UserAction> answer = answers.userActions;
    co_return answer;
}

QCoro::Task<UserAction> FakeOndrilaAPI::createUserAction(NewUserAction action, std::stop_token stop)
{
    co_await enter(Operation::createUserAction, action.toJson(), stop);
    UserAction answer = answers.createdUserAction;
    co_return answer;
}

QCoro::Task<UserAction> FakeOndrilaAPI::updateUserAction(QString id, UserActionPatch patch, std::stop_token stop)
{
    const QJsonObject argument{{QStringLiteral("id"), id}, {QStringLiteral("patch"), patch.toJson()}};
    co_await enter(Operation::updateUserAction, argument, stop);
    UserAction answer = answers.updatedUserAction;
    co_return answer;
}

QCoro::Task<void> FakeOndrilaAPI::deleteUserAction(QString id, std::stop_token stop)
{
    co_await enter(Operation::deleteUserAction, id, stop);
}

QCoro::Task<void> FakeOndrilaAPI::reorderUserActions(QStringList ids, std::stop_token stop)
{
    // Built first: g++ 12 destroys a temporary inside a co_await expression twice.
    QJsonObject body = ReorderUserActionsRequest{.ids = std::move(ids)}.toJson();
    co_await enter(Operation::reorderUserActions, std::move(body), stop);
}

QCoro::Task<DictationPreferences> FakeOndrilaAPI::dictationPreferences(std::stop_token stop)
{
    co_await enter(Operation::dictationPreferences, {}, stop);
    DictationPreferences answer = answers.dictation;
    co_return answer;
}

QCoro::Task<DictationPreferences> FakeOndrilaAPI::updateDictation(DictationPatch patch, std::stop_token stop)
{
    co_await enter(Operation::updateDictation, patch.toJson(), stop);
    DictationPreferences answer = answers.dictation;
    co_return answer;
}

QCoro::Task<HistoryPage> FakeOndrilaAPI::history(qint64 limit, std::optional<QString> before,
                                                 std::stop_token stop)
{
    QJsonObject argument{{QStringLiteral("limit"), limit}};
    if (before)
        argument.insert(QStringLiteral("before"), *before);
    co_await enter(Operation::history, argument, stop);
    HistoryPage answer = answers.historyPage;
    co_return answer;
}

QCoro::Task<void> FakeOndrilaAPI::addHistory(NewHistoryEntry entry, std::stop_token stop)
{
    co_await enter(Operation::addHistory, entry.toJson(), stop);
}

QCoro::Task<void> FakeOndrilaAPI::deleteHistoryItem(QString id, std::stop_token stop)
{
    co_await enter(Operation::deleteHistoryItem, id, stop);
}

QCoro::Task<void> FakeOndrilaAPI::clearHistory(std::stop_token stop)
{
    co_await enter(Operation::clearHistory, {}, stop);
}

QCoro::Task<MeSettings> FakeOndrilaAPI::updateSettings(MeSettings settings, std::stop_token stop)
{
    co_await enter(Operation::updateSettings, settings.toJson(), stop);
    co_return settings;
}

QCoro::Task<PlanCatalog> FakeOndrilaAPI::plans(std::stop_token stop)
{
    co_await enter(Operation::plans, {}, stop);
    PlanCatalog answer = answers.plans;
    co_return answer;
}

QCoro::Task<BillingURLResponse> FakeOndrilaAPI::checkout(CheckoutRequest request, std::stop_token stop)
{
    co_await enter(Operation::checkout, request.toJson(), stop);
    BillingURLResponse answer = answers.checkout;
    co_return answer;
}

QCoro::Task<ChangePlanResponse> FakeOndrilaAPI::changePlan(ChangePlanRequest request, std::stop_token stop)
{
    co_await enter(Operation::changePlan, request.toJson(), stop);
    ChangePlanResponse answer = answers.changePlan;
    co_return answer;
}

QCoro::Task<BillingURLResponse> FakeOndrilaAPI::portal(PortalRequest request, std::stop_token stop)
{
    co_await enter(Operation::portal, request.toJson(), stop);
    BillingURLResponse answer = answers.portal;
    co_return answer;
}

QCoro::Task<void> FakeOndrilaAPI::syncBilling(SyncBillingRequest request, std::stop_token stop)
{
    co_await enter(Operation::syncBilling, request.toJson(), stop);
}

} // namespace ondrila::test
