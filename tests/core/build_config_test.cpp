#include <QSettings>

#include <gtest/gtest.h>

namespace {

// The build configuration is compiled in as :/Info.ini with every key the program reads.
TEST(BuildConfig, InfoIniHoldsEveryKeyWithDevelopmentDefaults)
{
    QSettings info(QStringLiteral(":/Info.ini"), QSettings::IniFormat);
    ASSERT_EQ(info.status(), QSettings::NoError);
    const QStringList keys = {
        QStringLiteral("OndrilaAPIBaseURL"), QStringLiteral("OndrilaWebURL"),
        QStringLiteral("OndrilaSupabaseURL"), QStringLiteral("OndrilaSupabasePublishableKey"),
        QStringLiteral("OndrilaURLScheme"), QStringLiteral("OndrilaAppGroup"),
        QStringLiteral("OndrilaKeychainGroup"), QStringLiteral("SUFeedURL"), QStringLiteral("SUPublicEDKey"),
    };
    for (const QString& key : keys) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_TRUE(info.contains(key));
        EXPECT_EQ(info.value(key).typeId(), QMetaType::QString);
    }
    EXPECT_TRUE(info.value(QStringLiteral("OndrilaAPIBaseURL")).toString().startsWith(QStringLiteral("http://127.0.0.1:")));
    EXPECT_EQ(info.value(QStringLiteral("OndrilaURLScheme")).toString(), QStringLiteral("ondrila"));
    EXPECT_EQ(info.value(QStringLiteral("SUFeedURL")).toString(), QString());
}

} // namespace
