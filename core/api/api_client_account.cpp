// The account, Quick Action, warm-up, edit, dictation and settings operations of APIClient.
#include "core/api/api_client.h"

namespace ondrila {
namespace {

constexpr std::chrono::seconds kWarmWindow{20};
constexpr std::chrono::seconds kWarmTimeout{5};

} // namespace

QCoro::Task<MeResponse> APIClient::me(std::stop_token stop)
{
    const HttpResponse response = co_await send(makeRequest("GET", QStringLiteral("v1/me")), stop);
    co_return decodeBody(response.body, &MeResponse::fromJson);
}

QCoro::Task<QList<QuickAction>> APIClient::builtinActions(std::stop_token stop)
{
    const HttpResponse response = co_await send(makeRequest("GET", QStringLiteral("v1/actions")), stop);
    ActionsResponse catalogue = decodeBody(response.body, &ActionsResponse::fromJson);
    co_return std::move(catalogue.actions);
}

QCoro::Task<void> APIClient::warm()
{
    // Decided and recorded before anything is sent, so that warm-ups started together, and one
    // after a failed or slow warm-up, stay inside the window.
    const auto now = clock_->now();
    if (lastWarm_ && now - *lastWarm_ < kWarmWindow)
        co_return;
    lastWarm_ = now;

    HttpRequest request = makeRequest("POST", QStringLiteral("v1/warm"));
    request.idleTimeout = kWarmTimeout;
    try {
        co_await send(std::move(request));
    } catch (...) {
        // A warm-up only saves time on the next session; its failure changes nothing.
    }
}

QCoro::Task<QString> APIClient::edit(EditRequest request, std::stop_token stop)
{
    const HttpResponse response =
        co_await send(makeRequest("POST", QStringLiteral("v1/ai/edit"), {}, request.toJson()), stop);
    EditResponse edited = decodeBody(response.body, &EditResponse::fromJson);
    co_return std::move(edited.text);
}

QCoro::Task<QList<UserAction>> APIClient::userActions(std::stop_token stop)
{
    const HttpResponse response = co_await send(makeRequest("GET", QStringLiteral("v1/me/actions")), stop);
    UserActionsResponse list = decodeBody(response.body, &UserActionsResponse::fromJson);
    co_return std::move(list.actions);
}

QCoro::Task<UserAction> APIClient::createUserAction(NewUserAction action, std::stop_token stop)
{
    const HttpResponse response =
        co_await send(makeRequest("POST", QStringLiteral("v1/me/actions"), {}, action.toJson()), stop);
    co_return decodeBody(response.body, &UserAction::fromJson);
}

QCoro::Task<UserAction> APIClient::updateUserAction(QString id, UserActionPatch patch,
                                                    std::stop_token stop)
{
    const QString path = QStringLiteral("v1/me/actions/") + idSegment(id);
    const HttpResponse response = co_await send(makeRequest("PATCH", path, {}, patch.toJson()), stop);
    co_return decodeBody(response.body, &UserAction::fromJson);
}

QCoro::Task<void> APIClient::deleteUserAction(QString id, std::stop_token stop)
{
    const QString path = QStringLiteral("v1/me/actions/") + idSegment(id);
    co_await send(makeRequest("DELETE", path), stop);
}

QCoro::Task<void> APIClient::reorderUserActions(QStringList ids, std::stop_token stop)
{
    const ReorderUserActionsRequest body{.ids = std::move(ids)};
    co_await send(makeRequest("PUT", QStringLiteral("v1/me/actions/order"), {}, body.toJson()), stop);
}

QCoro::Task<DictationPreferences> APIClient::dictationPreferences(std::stop_token stop)
{
    const HttpResponse response = co_await send(makeRequest("GET", QStringLiteral("v1/me/dictation")), stop);
    co_return decodeBody(response.body, &DictationPreferences::fromJson);
}

QCoro::Task<DictationPreferences> APIClient::updateDictation(DictationPatch patch, std::stop_token stop)
{
    const HttpResponse response =
        co_await send(makeRequest("PATCH", QStringLiteral("v1/me/dictation"), {}, patch.toJson()), stop);
    co_return decodeBody(response.body, &DictationPreferences::fromJson);
}

QCoro::Task<MeSettings> APIClient::updateSettings(MeSettings settings, std::stop_token stop)
{
    const HttpResponse response =
        co_await send(makeRequest("PATCH", QStringLiteral("v1/me/settings"), {}, settings.toJson()), stop);
    co_return decodeBody(response.body, &MeSettings::fromJson);
}

} // namespace ondrila
