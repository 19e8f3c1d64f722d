#include "core/billing/billing_callback.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

TEST(BillingCallback, ReadsTheFirstValueOfEachNameAndTrustsOnlyPlainIds)
{
    struct Row {
        QString url;
        std::optional<QString> subscriptionId;
        std::optional<QString> status;
    };
    const QString longest(BillingCallback::maxSubscriptionIdLength, u'a');
    const std::vector<Row> rows {
        {u"ondrila://billing?subscription_id=sub_1-A&status=complete"_s, u"sub_1-A"_s, u"complete"_s},
        {u"ondrila://billing?status=cancelled"_s, std::nullopt, u"cancelled"_s},
        {u"ondrila://billing"_s, std::nullopt, std::nullopt},
        {u"ondrila://billing/any/path?subscription_id=s1"_s, u"s1"_s, std::nullopt},
        {u"ondrila://billing?subscription_id=first&subscription_id=second&status=a&status=b"_s, u"first"_s, u"a"_s},
        {u"ondrila://billing?subscription_id=&status"_s, std::nullopt, std::nullopt},
        {u"ondrila://billing?status=cancel%6Ced"_s, std::nullopt, u"cancelled"_s},
        // Any page can open the URL: only letters, digits, "_" and "-", at most 128, make an id.
        {u"ondrila://billing?subscription_id="_s + longest, longest, std::nullopt},
        {u"ondrila://billing?subscription_id="_s + longest + u"a"_s, std::nullopt, std::nullopt},
        {u"ondrila://billing?subscription_id=sub%201"_s, std::nullopt, std::nullopt},
        {u"ondrila://billing?subscription_id=..%2Fadmin"_s, std::nullopt, std::nullopt},
        {u"ondrila://billing?subscription_id=%E2%80%AEsub"_s, std::nullopt, std::nullopt},
        {u"ondrila://billing?subscription_id=s%0A1"_s, std::nullopt, std::nullopt},
        // A query that cannot be read counts as none.
        {u"ondrila://billing?subscription_id=%zz&status=cancelled"_s, std::nullopt, std::nullopt},
        {u"ondrila://bill ing?status=cancelled"_s, std::nullopt, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.url.toStdString());
        const BillingCallback callback = BillingCallback::parse(row.url);
        EXPECT_EQ(callback.subscriptionId, row.subscriptionId);
        EXPECT_EQ(callback.status, row.status);
    }
    EXPECT_TRUE(BillingCallback::parse(u"ondrila://billing?status=cancelled"_s).isCancelled());
    EXPECT_FALSE(BillingCallback::parse(u"ondrila://billing?status=Cancelled"_s).isCancelled());
}

} // namespace
} // namespace ondrila
