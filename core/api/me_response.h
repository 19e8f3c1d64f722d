#pragma once

#include "core/api/history_retention.h"
#include "core/api/json_decoding.h"
#include "core/api/plan.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace ondrila {

// The signed-in user.
struct Profile {
    QString id{};
    QString email{};
    std::optional<QString> displayName{};
    std::optional<QString> avatarUrl{}; // a plain string, never parsed as an address

    static Profile fromJson(const JsonReader& reader);
    QJsonObject toJson() const;

    friend bool operator==(const Profile&, const Profile&) = default;
};

// Account-wide settings kept on the server.
struct MeSettings {
    HistoryRetention historyRetention = HistoryRetention::forever;

    static MeSettings fromJson(const JsonReader& reader);
    QJsonObject toJson() const;

    friend bool operator==(const MeSettings&, const MeSettings&) = default;
};

// Account-wide totals.
struct MeStats {
    qint64 words = 0;
    qint64 audioMs = 0;

    static MeStats fromJson(const JsonReader& reader);
    QJsonObject toJson() const;

    friend bool operator==(const MeStats&, const MeStats&) = default;
};

// The word allowance of the current period.
struct Usage {
    qint64 words = 0;
    std::optional<qint64> limit{}; // none: no limit
    std::optional<QDateTime> resetsAt{};

    // Only a limit of 1 or more can be used up.
    bool isExhausted() const;
    // words / limit, at most 1; 0 without a limit of 1 or more.
    double fraction() const;

    static Usage fromJson(const JsonReader& reader);
    QJsonObject toJson() const;

    friend bool operator==(const Usage&, const Usage&) = default;
};

// The paid subscription, when there is one.
struct SubscriptionInfo {
    // Decoded leniently: a string that is no raw value reads as ended.
    enum class Status { active, canceling, pastDue, ended };

    PaidPlan plan = PaidPlan::hobby;
    BillingInterval interval = BillingInterval::month;
    Status status = Status::ended;
    std::optional<QDateTime> currentPeriodEnd{};
    bool cancelAtPeriodEnd = false;

    static SubscriptionInfo fromJson(const JsonReader& reader);
    QJsonObject toJson() const;

    friend bool operator==(const SubscriptionInfo&, const SubscriptionInfo&) = default;
};

template<>
struct WireEnum<SubscriptionInfo::Status> {
    using Status = SubscriptionInfo::Status;
    static constexpr std::array cases{std::pair{Status::active, QStringView(u"active")},
                                      std::pair{Status::canceling, QStringView(u"canceling")},
                                      std::pair{Status::pastDue, QStringView(u"past_due")},
                                      std::pair{Status::ended, QStringView(u"ended")}};
};

// The whole account, as GET v1/me gives it.
struct MeResponse {
    Profile profile{};
    Plan plan = Plan::free;
    std::optional<SubscriptionInfo> subscription{};
    Usage usage{};
    MeSettings settings{};
    MeStats stats{};

    // An unknown plan reads as free; a subscription that does not decode reads as none; absent
    // or null settings and stats read as their defaults, while present ones must decode.
    static MeResponse fromJson(const JsonReader& reader);
    // All six keys; "subscription" only when there is one.
    QJsonObject toJson() const;

    friend bool operator==(const MeResponse&, const MeResponse&) = default;
};

} // namespace ondrila
