#include "app/shell/updater.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

TEST(UpdaterTest, FeedNeedsAURLWithAHostAndAKey)
{
    struct Row {
        const char* name;
        QVariantHash info;
        bool configured;
    };
    const QString feed = QStringLiteral("SUFeedURL");
    const QString key = QStringLiteral("SUPublicEDKey");
    const std::vector<Row> rows {
        {"none", {}, false},
        {"both", {{feed, QStringLiteral("https://updates.example/feed.xml")}, {key, QStringLiteral("abc")}}, true},
        {"trimmed", {{feed, QStringLiteral(" \thttps://updates.example/feed.xml\t ")}, {key, QStringLiteral(" abc ")}}, true},
        {"no host", {{feed, QStringLiteral("/feed.xml")}, {key, QStringLiteral("abc")}}, false},
        {"blank key", {{feed, QStringLiteral("https://updates.example/feed.xml")}, {key, QStringLiteral(" \t")}}, false},
        {"empty (Linux build)", {{feed, QString()}, {key, QString()}}, false},
        {"not text", {{feed, 42}, {key, QStringLiteral("abc")}}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(UpdateFeed::isConfigured(row.info), row.configured);
        EXPECT_EQ(Updater([&] { return row.info; }).isConfigured(), row.configured);
    }
    EXPECT_EQ(UpdateFeed::publicEDKey({{key, QStringLiteral("\t k \t")}}), QStringLiteral("k"));
}

TEST(UpdaterTest, TheProgramsBuildHasNoFeed)
{
    EXPECT_FALSE(Updater().isConfigured());
}

} // namespace
} // namespace ondrila
