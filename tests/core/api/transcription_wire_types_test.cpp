#include "core/api/socket_message.h"
#include "core/api/transcribe_config.h"
#include "core/api/transcribe_response.h"

#include <QJsonDocument>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

TranscribeResponse response(QString text, qint64 audioMs = 0, double confidence = 0.0)
{
    TranscribeResponse response;
    response.text = std::move(text);
    response.audioMs = audioMs;
    response.confidence = confidence;
    return response;
}

QString query(const TranscribeConfig& config)
{
    QUrlQuery urlQuery;
    urlQuery.setQueryItems(config.queryItems());
    return urlQuery.toString(QUrl::FullyEncoded);
}

TEST(TranscribeConfigTest, QueryItemsInOrder)
{
    struct Row {
        QStringList languages;
        TranscribeConfig::Purpose purpose;
        bool raw;
        QString expected;
    };
    const std::vector<Row> rows = {
        {{u"en"_s, u"de"_s}, TranscribeConfig::Purpose::dictate, false,
         u"sampleRate=16000&channels=1&language=en,de&purpose=dictate&raw=0"_s},
        {{}, TranscribeConfig::Purpose::dictate, false,
         u"sampleRate=16000&channels=1&language=&purpose=dictate&raw=0"_s},
        {{u"fr"_s}, TranscribeConfig::Purpose::instruction, true,
         u"sampleRate=16000&channels=1&language=fr&purpose=instruction&raw=1"_s},
        {{u"en"_s, u"de"_s, u"pt-BR"_s}, TranscribeConfig::Purpose::dictate, false,
         u"sampleRate=16000&channels=1&language=en,de,pt-BR&purpose=dictate&raw=0"_s},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.expected.toStdString());
        const TranscribeConfig config{.languages = row.languages, .purpose = row.purpose, .raw = row.raw};
        EXPECT_EQ(query(config), row.expected);
    }
}

TEST(TranscribeConfigTest, JsonRoundTripAndEveryKeyRequired)
{
    const TranscribeConfig config{.sampleRate = 16000, .channels = 1, .languages = {u"en"_s},
                                  .purpose = TranscribeConfig::Purpose::instruction, .raw = true};
    const QByteArray json = QJsonDocument(config.toJson()).toJson();
    EXPECT_EQ(TranscribeConfig::fromJson(JsonReader::fromBytes(json)), config);
    EXPECT_THROW(TranscribeConfig::fromJson(JsonReader::fromBytes(
                     R"({"sampleRate":16000,"channels":1,"languages":[],"purpose":"dictate"})")),
                 JsonDecodingError);
    EXPECT_THROW(TranscribeConfig::fromJson(JsonReader::fromBytes(
                     R"({"sampleRate":16000,"channels":1,"languages":[],"purpose":"Dictate","raw":false})")),
                 JsonDecodingError);
}

TEST(TranscribeResponseTest, MissingNumbersReadAsZero)
{
    const auto decode = [](const char* json) {
        return TranscribeResponse::fromJson(JsonReader::fromBytes(json));
    };
    EXPECT_EQ(decode(R"({"text":"hi"})"), response(u"hi"_s));
    EXPECT_EQ(decode(R"({"text":"hi","cleanText":null,"words":null,"audioMs":1200,"confidence":0.9})"),
              response(u"hi"_s, 1200, 0.9));
    EXPECT_THROW(decode(R"({"cleanText":"hi"})"), JsonDecodingError);
    EXPECT_THROW(decode(R"({"text":"hi","words":2.5})"), JsonDecodingError);
}

TEST(TranscribeResponseTest, EncodesCleanTextOnlyWhenPresent)
{
    EXPECT_FALSE(response(u"a"_s).toJson().contains(u"cleanText"_s));
    const TranscribeResponse full{.text = u"a"_s, .cleanText = u"A."_s, .words = 1, .audioMs = 5,
                                  .confidence = 0.5};
    EXPECT_EQ(full.toJson().keys(),
              QStringList({u"audioMs"_s, u"cleanText"_s, u"confidence"_s, u"text"_s, u"words"_s}));
    EXPECT_EQ(TranscribeResponse::fromJson(JsonReader::fromValue(full.toJson(), {})), full);
}

TEST(SocketMessageTest, DecodesResultAndError)
{
    EXPECT_EQ(SocketMessage::decode(R"({"type":"result","result":{"text":"hello"},"extra":1})"),
              (SocketMessage{response(u"hello"_s)}));
    EXPECT_EQ(SocketMessage::decode(R"({"type":"error","status":402,"error":{"code":"quota","message":"Out."}})"),
              (SocketMessage{SocketMessage::Error{
                  .status = 402, .body = {.error = {.code = u"quota"_s, .message = u"Out."_s, .retryAfter = std::nullopt}}}}));
}

TEST(SocketMessageTest, RejectsUnknownAndMalformedMessages)
{
    const std::vector<std::pair<const char*, std::string>> rows = {
        {R"({"type":"Result","result":{"text":"x"}})", "type: unknown message type"},
        {R"({"type":"partial"})", "type: unknown message type"},
        {R"({"result":{"text":"x"}})", "type: missing"},
        {R"({"type":"result","result":{}})", "result.text: missing"},
        {R"({"type":"error","status":"402","error":{"code":"c","message":"m"}})", "status: expected an integer"},
        {R"({"type":"error","status":500,"error":{"code":"c"}})", "error.message: missing"},
    };
    for (const auto& [json, expected] : rows) {
        SCOPED_TRACE(json);
        try {
            SocketMessage::decode(json);
            ADD_FAILURE() << "decoded";
        } catch (const JsonDecodingError& error) {
            EXPECT_EQ(std::string(error.what()), expected);
        }
    }
}

} // namespace
} // namespace ondrila
