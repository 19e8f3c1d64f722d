#include "devserver/dev_user_data.h"

#include <QSet>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

// A filled history reads as the server's own: newest first, each id its own, and an entry recorded
// afterwards gets an id none of them has.
TEST(DevUserDataTest, AFilledHistoryIsNewestFirstWithIdsOfItsOwn)
{
    DevUserData data = DevUserData::newAccount();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    data.fillHistory(300, now);

    ASSERT_EQ(data.history.size(), 300);
    QSet<QString> ids;
    QSet<qsizetype> lengths;
    QDateTime previous = now;
    for (const QJsonObject& entry : std::as_const(data.history)) {
        ids.insert(entry[QStringLiteral("id")].toString());
        lengths.insert(entry[QStringLiteral("output")].toString().size());
        const QDateTime createdAt = QDateTime::fromString(entry[QStringLiteral("createdAt")].toString(), Qt::ISODate);
        EXPECT_LT(createdAt, previous);
        previous = createdAt;
    }
    EXPECT_EQ(ids.size(), 300);
    EXPECT_GT(lengths.size(), 5) << "the entries' lengths vary";
    EXPECT_FALSE(ids.contains(data.newId(QStringLiteral("h"))));
}

} // namespace
} // namespace ondrila
