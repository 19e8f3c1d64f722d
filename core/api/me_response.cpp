#include "core/api/me_response.h"

#include "core/api/json_encoding.h"

#include <algorithm>

namespace ondrila {

Profile Profile::fromJson(const JsonReader& reader)
{
    return {
        .id = reader.requiredString(QStringLiteral("id")),
        .email = reader.requiredString(QStringLiteral("email")),
        .displayName = reader.optionalString(QStringLiteral("displayName")),
        .avatarUrl = reader.optionalString(QStringLiteral("avatarUrl")),
    };
}

QJsonObject Profile::toJson() const
{
    QJsonObject object{{QStringLiteral("id"), id}, {QStringLiteral("email"), email}};
    insertIfSet(object, QStringLiteral("displayName"), displayName);
    insertIfSet(object, QStringLiteral("avatarUrl"), avatarUrl);
    return object;
}

MeSettings MeSettings::fromJson(const JsonReader& reader)
{
    return {.historyRetention = lenientEnum(reader, QStringLiteral("historyRetention"),
                                            HistoryRetention::forever)};
}

QJsonObject MeSettings::toJson() const
{
    return {{QStringLiteral("historyRetention"), rawValue(historyRetention)}};
}

MeStats MeStats::fromJson(const JsonReader& reader)
{
    return {
        .words = reader.requiredInteger(QStringLiteral("words")),
        .audioMs = reader.requiredInteger(QStringLiteral("audioMs")),
    };
}

QJsonObject MeStats::toJson() const
{
    return {{QStringLiteral("words"), words}, {QStringLiteral("audioMs"), audioMs}};
}

bool Usage::isExhausted() const
{
    return limit && *limit >= 1 && words >= *limit;
}

double Usage::fraction() const
{
    if (!limit || *limit < 1)
        return 0.0;
    return std::min(static_cast<double>(words) / static_cast<double>(*limit), 1.0);
}

Usage Usage::fromJson(const JsonReader& reader)
{
    return {
        .words = reader.requiredInteger(QStringLiteral("words")),
        .limit = reader.optionalInteger(QStringLiteral("limit")),
        .resetsAt = reader.optionalDate(QStringLiteral("resetsAt")),
    };
}

QJsonObject Usage::toJson() const
{
    QJsonObject object{{QStringLiteral("words"), words}};
    insertIfSet(object, QStringLiteral("limit"), limit);
    if (resetsAt)
        object.insert(QStringLiteral("resetsAt"), formatInternetDate(*resetsAt));
    return object;
}

SubscriptionInfo SubscriptionInfo::fromJson(const JsonReader& reader)
{
    return {
        .plan = requiredEnum<PaidPlan>(reader, QStringLiteral("plan")),
        .interval = requiredEnum<BillingInterval>(reader, QStringLiteral("interval")),
        .status = lenientEnum(reader, QStringLiteral("status"), Status::ended),
        .currentPeriodEnd = reader.optionalDate(QStringLiteral("currentPeriodEnd")),
        .cancelAtPeriodEnd = reader.requiredBool(QStringLiteral("cancelAtPeriodEnd")),
    };
}

QJsonObject SubscriptionInfo::toJson() const
{
    QJsonObject object{
        {QStringLiteral("plan"), rawValue(plan)},
        {QStringLiteral("interval"), rawValue(interval)},
        {QStringLiteral("status"), rawValue(status)},
        {QStringLiteral("cancelAtPeriodEnd"), cancelAtPeriodEnd},
    };
    if (currentPeriodEnd)
        object.insert(QStringLiteral("currentPeriodEnd"), formatInternetDate(*currentPeriodEnd));
    return object;
}

MeResponse MeResponse::fromJson(const JsonReader& reader)
{
    MeResponse me;
    me.profile = Profile::fromJson(reader.requiredObject(QStringLiteral("profile")));
    me.plan = lenientEnum(reader, QStringLiteral("plan"), Plan::free);
    try {
        if (const auto subscription = reader.optionalObject(QStringLiteral("subscription")))
            me.subscription = SubscriptionInfo::fromJson(*subscription);
    } catch (const JsonDecodingError&) {
        // A subscription the program cannot read is no subscription; the account still loads.
    }
    me.usage = Usage::fromJson(reader.requiredObject(QStringLiteral("usage")));
    if (const auto settings = reader.optionalObject(QStringLiteral("settings")))
        me.settings = MeSettings::fromJson(*settings);
    if (const auto stats = reader.optionalObject(QStringLiteral("stats")))
        me.stats = MeStats::fromJson(*stats);
    return me;
}

QJsonObject MeResponse::toJson() const
{
    QJsonObject object{
        {QStringLiteral("profile"), profile.toJson()},
        {QStringLiteral("plan"), rawValue(plan)},
        {QStringLiteral("usage"), usage.toJson()},
        {QStringLiteral("settings"), settings.toJson()},
        {QStringLiteral("stats"), stats.toJson()},
    };
    if (subscription)
        object.insert(QStringLiteral("subscription"), subscription->toJson());
    return object;
}

} // namespace ondrila
