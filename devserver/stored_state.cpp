#include "devserver/stored_state.h"

namespace ondrila {

StoredState StoredState::of(const DevState& state)
{
    const DevUserData& user = state.userData;
    return {
        .account = {.account = state.accounts.front(),
                    .subscription = user.subscription,
                    .subscriptionId = state.billing.subscriptionId,
                    .style = user.style,
                    .customInstruction = user.customInstruction,
                    .historyRetention = user.historyRetention,
                    .wordsThisPeriod = user.wordsThisPeriod,
                    .totalWords = user.totalWords,
                    .totalAudioMs = user.totalAudioMs,
                    .lastId = user.lastId},
        .vocabulary = user.vocabulary,
        .actions = user.userActions,
        .history = user.history,
        .sessions = state.sessions.kept(),
    };
}

void StoredState::applyTo(DevState& state) const
{
    DevUserData& user = state.userData;
    state.accounts = {account.account};
    user.subscription = account.subscription;
    state.billing.subscriptionId = account.subscriptionId;
    user.style = account.style;
    user.customInstruction = account.customInstruction;
    user.historyRetention = account.historyRetention;
    user.wordsThisPeriod = account.wordsThisPeriod;
    user.totalWords = account.totalWords;
    user.totalAudioMs = account.totalAudioMs;
    user.lastId = account.lastId;
    user.vocabulary = vocabulary;
    user.userActions = actions;
    user.history = history;
    state.sessions.restore(sessions);
}

} // namespace ondrila
