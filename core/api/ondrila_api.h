#pragma once

#include "core/api/answer_stream.h"
#include "core/api/dictation_settings.h"
#include "core/api/edit_request.h"
#include "core/api/history_item.h"
#include "core/api/me_response.h"
#include "core/api/quick_action.h"
#include "core/api/transcribe_config.h"
#include "core/api/transcribe_response.h"
#include "core/api/user_action.h"
#include "core/async/channel.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <stop_token>

namespace ondrila {

// Everything the program asks of the account server but billing. Every operation fails only
// with APIError, except ask (failures end its stream) and warm (never fails).
class OndrilaAPI {
public:
    virtual ~OndrilaAPI() = default;

    virtual QCoro::Task<MeResponse> me(std::stop_token stop = {}) = 0;
    // The catalogue of built-in Quick Actions.
    virtual QCoro::Task<QList<QuickAction>> builtinActions(std::stop_token stop = {}) = 0;
    // Asks the server to get ready for a session: at most one request per 20 seconds.
    virtual QCoro::Task<void> warm() = 0;
    // The edited text.
    virtual QCoro::Task<QString> edit(EditRequest request, std::stop_token stop = {}) = 0;
    virtual AnswerStream ask(QString question, std::optional<QString> context) = 0;
    virtual QCoro::Task<TranscribeResponse> transcribe(std::shared_ptr<Channel<QByteArray>> audio,
                                                       TranscribeConfig config,
                                                       std::stop_token stop = {}) = 0;
    virtual QCoro::Task<TranscribeResponse> transcribe(QByteArray clip, TranscribeConfig config,
                                                       std::stop_token stop = {}) = 0;

    virtual QCoro::Task<QList<UserAction>> userActions(std::stop_token stop = {}) = 0;
    virtual QCoro::Task<UserAction> createUserAction(NewUserAction action,
                                                     std::stop_token stop = {}) = 0;
    virtual QCoro::Task<UserAction> updateUserAction(QString id, UserActionPatch patch,
                                                     std::stop_token stop = {}) = 0;
    virtual QCoro::Task<void> deleteUserAction(QString id, std::stop_token stop = {}) = 0;
    virtual QCoro::Task<void> reorderUserActions(QStringList ids, std::stop_token stop = {}) = 0;

    virtual QCoro::Task<DictationPreferences> dictationPreferences(std::stop_token stop = {}) = 0;
    virtual QCoro::Task<DictationPreferences> updateDictation(DictationPatch patch,
                                                              std::stop_token stop = {}) = 0;

    // One page, newest first; `before` is the nextBefore of the previous page.
    virtual QCoro::Task<HistoryPage> history(qint64 limit, std::optional<QString> before,
                                             std::stop_token stop = {}) = 0;
    virtual QCoro::Task<void> addHistory(NewHistoryEntry entry, std::stop_token stop = {}) = 0;
    virtual QCoro::Task<void> deleteHistoryItem(QString id, std::stop_token stop = {}) = 0;
    virtual QCoro::Task<void> clearHistory(std::stop_token stop = {}) = 0;

    virtual QCoro::Task<MeSettings> updateSettings(MeSettings settings, std::stop_token stop = {}) = 0;
};

} // namespace ondrila
