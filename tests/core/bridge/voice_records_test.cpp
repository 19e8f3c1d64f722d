#include "core/bridge/voice_bridge.h"
#include "core/bridge/voice_state.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ondrila {
namespace {

VoiceState listeningState()
{
    return {42, VoiceState::Phase::listening, VoiceMode::ask, 0.5f, AuthTime {1000}, std::nullopt, std::nullopt, std::nullopt};
}

VoiceState decodeState(const char* json)
{
    return VoiceState::fromJson(JsonReader::fromBytes(json));
}

TEST(VoiceRecordsTest, EmptyOptionalFieldsAreLeftOutAndNullReadsAsNone)
{
    const QJsonObject json = *listeningState().toJson();
    EXPECT_FALSE(json.contains(QStringLiteral("readyUntil")));
    EXPECT_FALSE(json.contains(QStringLiteral("result")));
    EXPECT_FALSE(json.contains(QStringLiteral("failure")));
    EXPECT_EQ(VoiceState::fromJson(JsonReader::fromValue(json, {})), listeningState());

    const VoiceState state = decodeState(
        R"({"seq":1,"phase":"result","mode":"dictate","level":0,"heartbeat":5,"result":null,"failure":null,"other":true})");
    EXPECT_FALSE(state.result);
    EXPECT_FALSE(state.failure);
}

TEST(VoiceRecordsTest, FullRecordsSurviveTheirJson)
{
    VoiceState state = listeningState();
    state.phase = VoiceState::Phase::failed;
    state.readyUntil = AuthTime {1003.25};
    state.result = VoiceResult {QStringLiteral("Grüße & \"quotes\""), 3, 1800};
    state.failure = VoiceFailure::timeLimit;
    const QByteArray bytes = QJsonDocument(*state.toJson()).toJson();
    EXPECT_EQ(VoiceState::fromJson(JsonReader::fromBytes(bytes)), state);

    const VoiceCommand command {-7, VoiceCommand::Kind::cancel, VoiceMode::ask, AuthTime {-0.5}};
    EXPECT_EQ(VoiceCommand::fromJson(JsonReader::fromValue(*command.toJson(), {})), command);
}

TEST(VoiceRecordsTest, DatesAreSecondsSince2001)
{
    const QDateTime start(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    for (const auto& [date, seconds] : {std::pair {start, 0.0}, std::pair {start.addDays(1), 86400.0}}) {
        const VoiceCommand command {1, VoiceCommand::Kind::start, VoiceMode::dictate, AuthTime::fromDateTime(date)};
        EXPECT_EQ(command.toJson()->value(QStringLiteral("sentAt")).toDouble(), seconds);
    }
}

TEST(VoiceRecordsTest, ARecordWithAnyFaultCannotBeReadAtAll)
{
    const char* states[] = {
        R"({"seq":1,"phase":"paused","mode":"dictate","level":0,"heartbeat":5})",
        R"({"phase":"idle","mode":"dictate","level":0,"heartbeat":5})",
        R"({"seq":1.5,"phase":"idle","mode":"dictate","level":0,"heartbeat":5})",
        R"({"seq":1,"phase":"idle","mode":"Dictate","level":0,"heartbeat":5})",
        R"({"seq":1,"phase":"idle","mode":"dictate","level":"0","heartbeat":5})",
        R"({"seq":1,"phase":"idle","mode":"dictate","level":0,"heartbeat":"2001-01-01T00:00:00Z"})",
        R"({"seq":1,"phase":"failed","mode":"dictate","level":0,"heartbeat":5,"failure":"crashed"})",
        R"({"seq":1,"phase":"result","mode":"dictate","level":0,"heartbeat":5,"result":{"text":"a","words":1}})",
        R"([1])",
    };
    for (const char* json : states)
        EXPECT_THROW(decodeState(json), JsonDecodingError) << json;

    const char* commands[] = {
        R"({"seq":1,"kind":"pause","mode":"dictate","sentAt":5})",
        R"({"seq":1,"kind":"start","mode":"dictate","sentAt":"now"})",
        R"({"seq":1,"kind":"start","mode":"dictate"})",
    };
    for (const char* json : commands)
        EXPECT_THROW(VoiceCommand::fromJson(JsonReader::fromBytes(json)), JsonDecodingError) << json;
}

TEST(VoiceRecordsTest, NumbersJsonCannotCarryMakeARecordUnencodable)
{
    VoiceState state = listeningState();
    state.level = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(state.toJson());
    state = listeningState();
    state.readyUntil = AuthTime {std::numeric_limits<double>::infinity()};
    EXPECT_FALSE(state.toJson());
    EXPECT_FALSE((VoiceCommand {1, VoiceCommand::Kind::start, VoiceMode::dictate, AuthTime {NAN}}.toJson()));
}

TEST(VoiceRecordsTest, ReadinessNeedsARunningHostAFreshHeartbeatAndALaterReadyUntil)
{
    const AuthTime now {100};
    struct Case {
        VoiceState::Phase phase;
        double heartbeat;
        std::optional<double> readyUntil;
        bool ready;
    };
    const Case cases[] = {
        {VoiceState::Phase::ready, 98, 110, true},
        {VoiceState::Phase::listening, 97.01, 100.01, true},
        {VoiceState::Phase::ready, 97, 110, false},        // heartbeat exactly 3 s old
        {VoiceState::Phase::ready, 99, 100, false},        // readyUntil is now
        {VoiceState::Phase::ready, 99, std::nullopt, false},
        {VoiceState::Phase::idle, 99, 110, false},
        {VoiceState::Phase::failed, 99, 110, false},
    };
    for (const Case& c : cases) {
        VoiceState state = listeningState();
        state.phase = c.phase;
        state.heartbeat = AuthTime {c.heartbeat};
        state.readyUntil = c.readyUntil ? std::optional<AuthTime>(AuthTime {*c.readyUntil}) : std::nullopt;
        EXPECT_EQ(state.isReady(now), c.ready) << c.heartbeat << " " << c.readyUntil.value_or(-1);
    }
}

TEST(VoiceBridgeUrlTest, ParseTakesSeqAndModeOfAVoiceHost)
{
    const AuthTime now {12.5};
    struct Case {
        const char* url;
        std::optional<std::pair<qint64, VoiceMode>> start;
    };
    const Case cases[] = {
        {"ondrila://voice?seq=42", std::pair {qint64(42), VoiceMode::dictate}},
        {"ondrila://voice?mode=ask&seq=-3", std::pair {qint64(-3), VoiceMode::ask}},
        {"ondrila://voice?mode=ASK&seq=7", std::pair {qint64(7), VoiceMode::dictate}},
        {"other://voice?seq=+8&seq=9&mode=ask&mode=dictate", std::pair {qint64(8), VoiceMode::ask}},
        {"ondrila://voice?seq=9223372036854775807", std::pair {std::numeric_limits<qint64>::max(), VoiceMode::dictate}},
        {"ondrila://voice?mode=ask", std::nullopt},
        {"ondrila://voice?seq=", std::nullopt},
        {"ondrila://voice?seq", std::nullopt},
        {"ondrila://voice?seq=12a", std::nullopt},
        {"ondrila://voice?seq=%2012", std::nullopt},
        {"ondrila://voice?seq=9223372036854775808", std::nullopt},
        {"ondrila://auth?seq=1", std::nullopt},
        {"ondrila://VOICE?seq=1", std::nullopt},
        {"ondrila://voice", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<VoiceCommand> command = VoiceBridge::parse(QString::fromUtf8(c.url), now);
        ASSERT_EQ(command.has_value(), c.start.has_value()) << c.url;
        if (command) {
            EXPECT_EQ(*command, (VoiceCommand {c.start->first, VoiceCommand::Kind::start, c.start->second, now})) << c.url;
        }
    }
}

TEST(VoiceBridgeUrlTest, UrlCarriesModeThenSeq)
{
    EXPECT_EQ(VoiceBridge::url(QStringLiteral("s"), VoiceMode::ask, 17)->toString(), QStringLiteral("s://voice?mode=ask&seq=17"));
    EXPECT_EQ(VoiceBridge::url(QStringLiteral("s"), VoiceMode::dictate, 5)->toString(),
              QStringLiteral("s://voice?mode=dictate&seq=5"));
    EXPECT_FALSE(VoiceBridge::url(QStringLiteral("not a scheme"), VoiceMode::ask, 1));
}

} // namespace
} // namespace ondrila
