#pragma once

#include <QString>

#include <optional>

namespace ondrila {

// What a billing return URL ("<scheme>://billing?subscription_id=…&status=…") says. Any page or
// program can open such a URL, so nothing more is taken from it than these two values.
struct BillingCallback {
    static constexpr qsizetype maxSubscriptionIdLength = 128;

    // Letters, digits, "_" and "-", at most maxSubscriptionIdLength; anything else reads as none.
    std::optional<QString> subscriptionId;
    std::optional<QString> status;

    // The first item of each name counts; an item without a value, and every item of a URL that
    // cannot be read, count as absent.
    static BillingCallback parse(const QString& url);
    static bool isValidSubscriptionId(const QString& id);

    // The user left the checkout: "cancelled", exactly.
    bool isCancelled() const { return status == u"cancelled"; }

    friend bool operator==(const BillingCallback&, const BillingCallback&) = default;
};

} // namespace ondrila
