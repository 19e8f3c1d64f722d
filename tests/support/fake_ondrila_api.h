#pragma once

#include "core/api/api_error.h"
#include "core/api/billing_api.h"
#include "core/api/ondrila_api.h"
#include "core/async/channel.h"

#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <chrono>
#include <functional>

namespace ondrila::test {

// A scriptable account server for the tests of the subsystems that hold OndrilaAPI or
// BillingAPI: each operation logs its call, waits its delay and, while held, its release (a stop
// ends either wait with `cancelled`), fails with the next failure queued for it, or gives its answer.
class FakeOndrilaAPI final : public OndrilaAPI, public BillingAPI {
public:
    enum class Operation {
        me, builtinActions, warm, edit, ask, transcribeAudio, transcribeClip,
        userActions, createUserAction, updateUserAction, deleteUserAction, reorderUserActions,
        dictationPreferences, updateDictation,
        history, addHistory, deleteHistoryItem, clearHistory, updateSettings,
        plans, checkout, changePlan, portal, syncBilling,
    };

    // One call: the operation and its argument as JSON (the request body; an id as a string;
    // {"id", "patch"} for updateUserAction; {"limit", "before"?} for history; the byte count of
    // a clip or of the audio read; {"question", "context"?} for ask; null without an argument).
    struct Call {
        Operation operation;
        QJsonValue argument;
    };

    // What the operations answer. updateSettings answers the settings it is given.
    struct Answers {
        MeResponse me;
        QList<QuickAction> builtinActions;
        QString editedText = QStringLiteral("Edited text.");
        QStringList answerPieces = {QStringLiteral("An "), QStringLiteral("answer.")};
        TranscribeResponse transcript{.text = QStringLiteral("Hello."), .cleanText = std::nullopt,
                                      .words = 1, .audioMs = 1000, .confidence = 0.9};
        QList<UserAction> userActions;
        UserAction createdUserAction;
        UserAction updatedUserAction;
        DictationPreferences dictation;
        HistoryPage historyPage;
        PlanCatalog plans = PlanCatalog::builtIn();
        BillingURLResponse checkout{*BrowserURL::check(QStringLiteral("https://billing.ondrila.test/checkout"))};
        ChangePlanResponse changePlan;
        BillingURLResponse portal{*BrowserURL::check(QStringLiteral("https://billing.ondrila.test/portal"))};
    };

    Answers answers;
    // Called when a streamed transcription has read the end of its audio.
    std::function<void()> audioEnded;

    // The next call of `operation` fails with `error`; queued failures are used up in order.
    // A warm-up swallows its failure; ask ends its stream with it.
    void failNext(Operation operation, const APIError& error);
    // Every later call of `operation` (but ask's) waits this long on the event loop first.
    void setDelay(Operation operation, std::chrono::milliseconds delay);
    // Every later call of `operation` (but ask's) waits until release() lets it go on, so that a
    // test decides when each answer comes, whatever the machine's load.
    void hold(Operation operation);
    // Lets the oldest held call of `operation` that still waits go on; false when none waits. It
    // goes on from the event loop.
    bool release(Operation operation);

    const QList<Call>& calls() const { return calls_; }
    QList<Call> calls(Operation operation) const;

    QCoro::Task<MeResponse> me(std::stop_token stop = {}) override;
    QCoro::Task<QList<QuickAction>> builtinActions(std::stop_token stop = {}) override;
    QCoro::Task<void> warm() override;
    QCoro::Task<QString> edit(EditRequest request, std::stop_token stop = {}) override;
    AnswerStream ask(QString question, std::optional<QString> context) override;
    QCoro::Task<TranscribeResponse> transcribe(std::shared_ptr<Channel<QByteArray>> audio,
                                               TranscribeConfig config, std::stop_token stop = {}) override;
    QCoro::Task<TranscribeResponse> transcribe(QByteArray clip, TranscribeConfig config,
                                               std::stop_token stop = {}) override;
    QCoro::Task<QList<UserAction>> userActions(std::stop_token stop = {}) override;
    QCoro::Task<UserAction> createUserAction(NewUserAction action, std::stop_token stop = {}) override;
    QCoro::Task<UserAction> updateUserAction(QString id, UserActionPatch patch,
                                             std::stop_token stop = {}) override;
    QCoro::Task<void> deleteUserAction(QString id, std::stop_token stop = {}) override;
    QCoro::Task<void> reorderUserActions(QStringList ids, std::stop_token stop = {}) override;
    QCoro::Task<DictationPreferences> dictationPreferences(std::stop_token stop = {}) override;
    QCoro::Task<DictationPreferences> updateDictation(DictationPatch patch, std::stop_token stop = {}) override;
    QCoro::Task<HistoryPage> history(qint64 limit, std::optional<QString> before,
                                     std::stop_token stop = {}) override;
    QCoro::Task<void> addHistory(NewHistoryEntry entry, std::stop_token stop = {}) override;
    QCoro::Task<void> deleteHistoryItem(QString id, std::stop_token stop = {}) override;
    QCoro::Task<void> clearHistory(std::stop_token stop = {}) override;
    QCoro::Task<MeSettings> updateSettings(MeSettings settings, std::stop_token stop = {}) override;

    QCoro::Task<PlanCatalog> plans(std::stop_token stop = {}) override;
    QCoro::Task<BillingURLResponse> checkout(CheckoutRequest request, std::stop_token stop = {}) override;
    QCoro::Task<ChangePlanResponse> changePlan(ChangePlanRequest request, std::stop_token stop = {}) override;
    QCoro::Task<BillingURLResponse> portal(PortalRequest request, std::stop_token stop = {}) override;
    QCoro::Task<void> syncBilling(SyncBillingRequest request, std::stop_token stop = {}) override;

private:
    // Logs the call, waits the delay, and throws the next queued failure.
    QCoro::Task<void> enter(Operation operation, QJsonValue argument, std::stop_token stop);
    std::optional<APIError> takeFailure(Operation operation);

    QList<Call> calls_;
    QHash<Operation, QList<APIError>> failures_;
    QHash<Operation, std::chrono::milliseconds> delays_;
    // A held call: its gate, and the stop that ends its wait.
    struct Held {
        std::shared_ptr<Channel<bool>> gate;
        std::stop_token stop;
    };
    QSet<Operation> holding_;
    QObject delayTimers_; // their owner: a delay never ends once the fake is gone
    QHash<Operation, QList<Held>> held_;
};

} // namespace ondrila::test
