#pragma once

#include "core/api/api_error.h"
#include "core/api/ondrila_api.h"
#include "tests/support/fake_ondrila_api.h"

#include <string>
#include <vector>

namespace ondrila::test {

// The server's transcription, scripted step by step: the live request fails after reading a
// number of chunks (while the recording still runs) or reads all and answers; the whole-clip
// request answers or fails. Every other operation is the fake server's.
class ScriptedTranscribeAPI final : public OndrilaAPI {
public:
    std::optional<APIError> liveFailure;
    int liveFailsAfterChunks = 0;
    std::optional<APIError> clipFailure;
    TranscribeResponse liveAnswer{.text = QStringLiteral("live"), .cleanText = std::nullopt, .words = 1, .audioMs = 100, .confidence = 1};
    TranscribeResponse clipAnswer{.text = QStringLiteral("clip"), .cleanText = std::nullopt, .words = 1, .audioMs = 100, .confidence = 1};

    std::vector<std::string> log; // "live failed", "live answered", "clip"
    std::vector<TranscribeConfig> configs;
    QByteArray liveBytes;
    std::vector<QByteArray> clips;

    QCoro::Task<TranscribeResponse> transcribe(std::shared_ptr<Channel<QByteArray>> audio, TranscribeConfig config,
                                               std::stop_token stop = {}) override
    {
        configs.push_back(config);
        int read = 0;
        while (true) {
            if (liveFailure && read == liveFailsAfterChunks) {
                log.push_back("live failed");
                throw *liveFailure;
            }
            const std::optional<QByteArray> chunk = co_await audio->next(stop);
            if (!chunk)
                break;
            liveBytes += *chunk;
            ++read;
        }
        if (stop.stop_requested())
            throw APIError::cancelled();
        log.push_back("live answered");
        TranscribeResponse answer = liveAnswer;
        co_return answer;
    }

    QCoro::Task<TranscribeResponse> transcribe(QByteArray clip, TranscribeConfig config, std::stop_token) override
    {
        configs.push_back(config);
        clips.push_back(clip);
        log.push_back("clip");
        if (clipFailure)
            throw *clipFailure;
        TranscribeResponse answer = clipAnswer;
        co_return answer;
    }

    QCoro::Task<MeResponse> me(std::stop_token stop = {}) override { return rest.me(stop); }
    QCoro::Task<QList<QuickAction>> builtinActions(std::stop_token stop = {}) override { return rest.builtinActions(stop); }
    QCoro::Task<void> warm() override { return rest.warm(); }
    QCoro::Task<QString> edit(EditRequest request, std::stop_token stop = {}) override { return rest.edit(std::move(request), stop); }
    AnswerStream ask(QString question, std::optional<QString> context) override { return rest.ask(std::move(question), std::move(context)); }
    QCoro::Task<QList<UserAction>> userActions(std::stop_token stop = {}) override { return rest.userActions(stop); }
    QCoro::Task<UserAction> createUserAction(NewUserAction action, std::stop_token stop = {}) override
    {
        return rest.createUserAction(std::move(action), stop);
    }
    QCoro::Task<UserAction> updateUserAction(QString id, UserActionPatch patch, std::stop_token stop = {}) override
    {
        return rest.updateUserAction(std::move(id), std::move(patch), stop);
    }
    QCoro::Task<void> deleteUserAction(QString id, std::stop_token stop = {}) override { return rest.deleteUserAction(std::move(id), stop); }
    QCoro::Task<void> reorderUserActions(QStringList ids, std::stop_token stop = {}) override
    {
        return rest.reorderUserActions(std::move(ids), stop);
    }
    QCoro::Task<DictationPreferences> dictationPreferences(std::stop_token stop = {}) override { return rest.dictationPreferences(stop); }
    QCoro::Task<DictationPreferences> updateDictation(DictationPatch patch, std::stop_token stop = {}) override
    {
        return rest.updateDictation(std::move(patch), stop);
    }
    QCoro::Task<HistoryPage> history(qint64 limit, std::optional<QString> before, std::stop_token stop = {}) override
    {
        return rest.history(limit, std::move(before), stop);
    }
    QCoro::Task<void> addHistory(NewHistoryEntry entry, std::stop_token stop = {}) override { return rest.addHistory(std::move(entry), stop); }
    QCoro::Task<void> deleteHistoryItem(QString id, std::stop_token stop = {}) override { return rest.deleteHistoryItem(std::move(id), stop); }
    QCoro::Task<void> clearHistory(std::stop_token stop = {}) override { return rest.clearHistory(stop); }
    QCoro::Task<MeSettings> updateSettings(MeSettings settings, std::stop_token stop = {}) override
    {
        return rest.updateSettings(std::move(settings), stop);
    }

    FakeOndrilaAPI rest;
};

} // namespace ondrila::test
