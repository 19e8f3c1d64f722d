#include "app/input/globe_key_takeover.h"

#include "platform/keys/fake/fake_fn_usage_store.h"
#include "platform/keys/fn_usage_store.h"
#include "tests/support/temp_settings.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

class GlobeKeyTakeoverTest : public ::testing::Test {
protected:
    QSettings& defaults() { return m_settings.store(); }
    bool backedUp() { return defaults().contains(GlobeKeyTakeover::backupValueKey); }

    test::TempSettings m_settings;
    FakeFnUsageStore m_store;
    GlobeKeyTakeover m_takeover {m_settings.store(), m_store};
};

TEST_F(GlobeKeyTakeoverTest, TakesOverAndGivesBackTheUsersValue)
{
    m_store.usage = 2;
    m_store.preference = 2;
    m_takeover.takeOver();
    EXPECT_EQ(m_store.preference, 0);
    EXPECT_EQ(m_store.applied, std::vector<qint32> {0});
    EXPECT_EQ(defaults().value(GlobeKeyTakeover::backupValueKey), QVariant(2));
    EXPECT_EQ(defaults().value(GlobeKeyTakeover::backupKeyExistedKey), QVariant(true));

    m_takeover.takeOver(); // keeps the first backup, writes 0 again
    EXPECT_EQ(defaults().value(GlobeKeyTakeover::backupValueKey), QVariant(2));

    m_takeover.giveBack();
    EXPECT_EQ(m_store.preference, 2);
    EXPECT_EQ(m_store.applied, (std::vector<qint32> {0, 0, 2}));
    EXPECT_FALSE(backedUp());
    EXPECT_FALSE(defaults().contains(GlobeKeyTakeover::backupKeyExistedKey));
}

TEST_F(GlobeKeyTakeoverTest, AUsageOfZeroIsLeftAlone)
{
    m_store.usage = 0;
    m_store.preference = 0;
    m_takeover.takeOver();
    m_takeover.giveBack();
    EXPECT_EQ(m_store.writes, 0);
    EXPECT_TRUE(m_store.applied.empty());
    EXPECT_FALSE(backedUp());
}

TEST_F(GlobeKeyTakeoverTest, AUsageTheUserNeverChoseIsRemovedAgain)
{
    m_store.usage = 1;
    m_store.preference = std::nullopt;
    m_takeover.takeOver();
    EXPECT_EQ(defaults().value(GlobeKeyTakeover::backupKeyExistedKey), QVariant(false));
    m_takeover.giveBack();
    EXPECT_EQ(m_store.preference, std::nullopt);
    EXPECT_EQ(m_store.applied.back(), 1);
}

TEST_F(GlobeKeyTakeoverTest, NothingIsTakenWhereTheSystemCannotReadOrApply)
{
    for (const bool canRead : {false, true}) {
        SCOPED_TRACE(canRead ? "cannot apply" : "cannot read");
        FakeFnUsageStore store;
        store.canRead = canRead;
        store.applies = canRead ? false : true;
        GlobeKeyTakeover takeover {defaults(), store};
        takeover.takeOver();
        EXPECT_EQ(store.writes, 0);
        EXPECT_FALSE(backedUp());
    }
}

TEST_F(GlobeKeyTakeoverTest, ABackupLeftByACrashIsRestoredAtTheNextLaunch)
{
    struct Row {
        const char* name;
        QVariant value;
        std::optional<qint32> preference;
        std::vector<qint32> applied;
    };
    const std::vector<Row> rows {
        {"a value", QVariant(3), 3, {3}},
        {"a value too large for 32 bits", QVariant(qint64(1) << 40), std::nullopt, {}},
        {"a text", QVariant(QStringLiteral("3")), std::nullopt, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        test::TempSettings settings;
        settings.store().setValue(GlobeKeyTakeover::backupValueKey, row.value);
        settings.store().setValue(GlobeKeyTakeover::backupKeyExistedKey, true);
        FakeFnUsageStore store;
        store.preference = 0;
        QSettings& nextLaunch = settings.reread();
        GlobeKeyTakeover {nextLaunch, store}.giveBack();
        EXPECT_EQ(store.preference, row.preference);
        EXPECT_EQ(store.applied, row.applied);
        EXPECT_FALSE(nextLaunch.contains(GlobeKeyTakeover::backupValueKey));
        EXPECT_FALSE(nextLaunch.contains(GlobeKeyTakeover::backupKeyExistedKey));
    }
}

TEST_F(GlobeKeyTakeoverTest, OnLinuxOnlyTheBackupIsCleared)
{
    defaults().setValue(GlobeKeyTakeover::backupValueKey, 2);
    defaults().setValue(GlobeKeyTakeover::backupKeyExistedKey, true);
    NoFnUsageStore none;
    GlobeKeyTakeover takeover {defaults(), none};
    takeover.giveBack();
    EXPECT_FALSE(backedUp());
    takeover.takeOver();
    EXPECT_FALSE(backedUp());
}

} // namespace
} // namespace ondrila
