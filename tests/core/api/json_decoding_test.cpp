#include "core/api/json_decoding.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

JsonReader reader(const char* json)
{
    return JsonReader::fromBytes(QByteArray(json));
}

// The error text of a decoding that must fail.
template<typename F>
std::string failure(F decode)
{
    try {
        decode();
    } catch (const JsonDecodingError& error) {
        return error.what();
    }
    return "no failure";
}

TEST(JsonDecodingTest, RequiredOptionalAndDefaultedFields)
{
    const JsonReader object = reader(R"({"name":"Ada","nickname":null,"count":3,"extra":true})");
    EXPECT_EQ(object.requiredString(u"name"_s), u"Ada"_s);
    EXPECT_EQ(object.optionalString(u"nickname"_s), std::nullopt);
    EXPECT_EQ(object.optionalString(u"absent"_s), std::nullopt);
    EXPECT_EQ(object.optionalInteger(u"absent"_s).value_or(0), 0);
    EXPECT_EQ(object.requiredInteger(u"count"_s), 3);
}

TEST(JsonDecodingTest, FailuresNameTheFieldAndNeverTheValue)
{
    const JsonReader object =
        reader(R"({"token":"secret-token-value","n":1.5,"s":null,"inner":{"big":1e30}})");
    struct Row {
        std::function<void()> decode;
        std::string expected;
    };
    const std::vector<Row> rows = {
        {[&] { object.requiredString(u"missing"_s); }, "missing: missing"},
        {[&] { object.requiredInteger(u"token"_s); }, "token: expected an integer"},
        {[&] { object.requiredInteger(u"n"_s); }, "n: expected an integer"},
        {[&] { object.requiredString(u"s"_s); }, "s: null where a value is required"},
        {[&] { object.optionalBool(u"token"_s); }, "token: expected a boolean"},
        {[&] { object.requiredObject(u"inner"_s).requiredInteger(u"big"_s); },
         "inner.big: integer out of range"},
        {[&] { object.requiredDate(u"token"_s); }, "token: expected a date-time with a zone"},
        {[&] { JsonReader::fromBytes("[1,2]"); }, "expected an object"},
    };
    for (const Row& row : rows) {
        const std::string text = failure(row.decode);
        EXPECT_EQ(text, row.expected);
        EXPECT_EQ(text.find("secret"), std::string::npos);
    }
    const std::string notJson = failure([] { JsonReader::fromBytes("Bearer secret-token-value"); });
    EXPECT_EQ(notJson.find("secret"), std::string::npos) << notJson;
}

TEST(JsonDecodingTest, DatesNeedWholeSecondsAndAZone)
{
    const JsonReader object = reader(R"({"z":"2025-03-01T12:00:00Z","offset":"2025-03-01T14:00:00+02:00",
        "local":"2025-03-01T12:00:00","fraction":"2025-03-01T12:00:00.5Z","day":"2025-03-01",
        "bad":"2025-13-01T12:00:00Z"})");
    const QDateTime noon(QDate(2025, 3, 1), QTime(12, 0), QTimeZone::utc());
    EXPECT_EQ(object.requiredDate(u"z"_s), noon);
    EXPECT_EQ(object.requiredDate(u"offset"_s), noon);
    for (const QString& key : {u"local"_s, u"fraction"_s, u"day"_s, u"bad"_s}) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(failure([&] { object.requiredDate(key); }),
                  key.toStdString() + ": expected a date-time with a zone");
    }
}

TEST(JsonDecodingTest, LossyArrayLeavesOutBadElements)
{
    const auto name = [](const JsonReader& element) { return element.requiredString(u"name"_s); };
    const JsonReader object = reader(R"({"items":[{"name":"a"},{"name":2},"text",{"name":"c"}],
        "empty":[],"null":null,"object":{}})");
    EXPECT_EQ(object.lossyArray(u"items"_s, name), QStringList({u"a"_s, u"c"_s}));
    EXPECT_TRUE(object.lossyArray(u"empty"_s, name).isEmpty());
    EXPECT_EQ(failure([&] { object.lossyArray(u"absent"_s, name); }), "absent: missing");
    EXPECT_EQ(failure([&] { object.lossyArray(u"null"_s, name); }),
              "null: null where a value is required");
    EXPECT_EQ(failure([&] { object.lossyArray(u"object"_s, name); }), "object: expected an array");
}

TEST(JsonDecodingTest, StringArrayIsStrict)
{
    const JsonReader object = reader(R"({"ok":["en","de"],"mixed":["en",1]})");
    EXPECT_EQ(object.requiredStringArray(u"ok"_s), QStringList({u"en"_s, u"de"_s}));
    EXPECT_EQ(failure([&] { object.requiredStringArray(u"mixed"_s); }), "mixed[1]: expected a string");
}

} // namespace
} // namespace ondrila
