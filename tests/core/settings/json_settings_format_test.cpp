#include "core/settings/json_settings_format.h"
#include "core/settings/typed_settings.h"
#include "tests/support/temp_settings.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace typedSettings;

TEST(JsonSettingsFormat, ValuesKeepTheirTypeAcrossARestart)
{
    test::TempSettings temp;
    temp.store().setValue(QStringLiteral("flag"), true);
    temp.store().setValue(QStringLiteral("count"), 61);
    temp.store().setValue(QStringLiteral("ratio"), 0.5);
    temp.store().setValue(QStringLiteral("text"), QStringLiteral("63+shift"));
    temp.store().setValue(QStringLiteral("list"), QStringList{QStringLiteral("de"), QStringLiteral("fr")});
    temp.store().setValue(QStringLiteral("shortcut.dictate"), QStringLiteral("62"));

    const QSettings& stored = temp.reread();
    EXPECT_EQ(storedBool(stored, QStringLiteral("flag")), true);
    EXPECT_EQ(storedInteger(stored, QStringLiteral("count")), 61);
    EXPECT_EQ(storedInteger(stored, QStringLiteral("ratio")), std::nullopt);
    EXPECT_EQ(storedText(stored, QStringLiteral("text")), QStringLiteral("63+shift"));
    EXPECT_EQ(storedTextList(stored, QStringLiteral("list")), (QStringList{QStringLiteral("de"), QStringLiteral("fr")}));
    EXPECT_EQ(storedText(stored, QStringLiteral("shortcut.dictate")), QStringLiteral("62")) << "dots are no groups";
    EXPECT_EQ(storedBool(stored, QStringLiteral("text")), std::nullopt);
    EXPECT_EQ(storedText(stored, QStringLiteral("flag")), std::nullopt);
}

TEST(JsonSettingsFormat, TheFileIsOneJsonObject)
{
    test::TempSettings temp;
    temp.store().setValue(QStringLiteral("isPaused"), false);
    temp.reread();
    QFile file(temp.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    ASSERT_TRUE(document.isObject());
    EXPECT_EQ(document.object().value(QStringLiteral("isPaused")), QJsonValue(false));
}

TEST(JsonSettingsFormat, AFileThatIsNoJsonObjectReadsAsUnusable)
{
    test::TempSettings temp("[1, 2");
    EXPECT_EQ(temp.store().status(), QSettings::FormatError);
    EXPECT_TRUE(temp.store().allKeys().isEmpty());
}

TEST(TypedSettings, BoolValueReadsBooleansAndNumbers)
{
    test::TempSettings temp(R"({"yes": true, "one": 1, "zero": 0, "text": "true"})");
    EXPECT_TRUE(boolValue(temp.store(), QStringLiteral("yes")));
    EXPECT_TRUE(boolValue(temp.store(), QStringLiteral("one")));
    EXPECT_FALSE(boolValue(temp.store(), QStringLiteral("zero")));
    EXPECT_FALSE(boolValue(temp.store(), QStringLiteral("text")));
    EXPECT_FALSE(boolValue(temp.store(), QStringLiteral("absent")));
}

} // namespace
} // namespace ondrila
