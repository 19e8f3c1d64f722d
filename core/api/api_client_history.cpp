// The history operations of APIClient.
#include "core/api/api_client.h"

namespace ondrila {

QCoro::Task<HistoryPage> APIClient::history(qint64 limit, std::optional<QString> before,
                                            std::stop_token stop)
{
    QueryItems query{{QStringLiteral("limit"), QString::number(limit)}};
    if (before)
        query.append({QStringLiteral("before"), *before});
    const HttpResponse response =
        co_await send(makeRequest("GET", QStringLiteral("v1/me/history"), query), stop);
    co_return decodeBody(response.body, &HistoryPage::fromJson);
}

QCoro::Task<void> APIClient::addHistory(NewHistoryEntry entry, std::stop_token stop)
{
    co_await send(makeRequest("POST", QStringLiteral("v1/me/history"), {}, entry.toJson()), stop);
}

QCoro::Task<void> APIClient::deleteHistoryItem(QString id, std::stop_token stop)
{
    // idSegment refuses an empty id: "v1/me/history/" would otherwise clear all history.
    const QString path = QStringLiteral("v1/me/history/") + idSegment(id);
    co_await send(makeRequest("DELETE", path), stop);
}

QCoro::Task<void> APIClient::clearHistory(std::stop_token stop)
{
    co_await send(makeRequest("DELETE", QStringLiteral("v1/me/history")), stop);
}

} // namespace ondrila
