#include "core/api/api_client.h"
#include "core/async/clock.h"
#include "tests/core/api/dev_server_fixture.h"
#include "tests/core/api/wire_fixture.h"

#include <QFile>
#include <QJsonArray>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

QJsonValue toJsonValue(const QString& text) { return text; }

template<typename T>
QJsonValue toJsonValue(const T& value)
{
    return value.toJson();
}

template<typename T>
QJsonValue toJsonValue(const QList<T>& list)
{
    QJsonArray array;
    for (const T& value : list)
        array.append(toJsonValue(value));
    return array;
}

// The operation's decoded result as JSON (null for an operation without one).
template<typename T>
QCoro::Task<QJsonValue> resultOf(QCoro::Task<T> operation)
{
    if constexpr (std::is_void_v<T>) {
        co_await std::move(operation);
        co_return QJsonValue();
    } else {
        const T value = co_await std::move(operation);
        co_return toJsonValue(value);
    }
}

QCoro::Task<QJsonValue> answerJson(AnswerStream stream)
{
    QString text;
    while (std::optional<QString> piece = co_await stream.next())
        text += *piece;
    co_return QJsonValue(text);
}

// Every key of `expected` holds the same in `actual`, objects compared this way in depth and
// arrays element by element.
bool contains(const QJsonValue& actual, const QJsonValue& expected)
{
    if (expected.isObject()) {
        const QJsonObject object = expected.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (!actual.isObject() || !contains(actual.toObject().value(it.key()), it.value()))
                return false;
        }
        return true;
    }
    if (expected.isArray()) {
        const QJsonArray want = expected.toArray();
        const QJsonArray have = actual.toArray();
        if (!actual.isArray() || want.size() != have.size())
            return false;
        for (qsizetype i = 0; i < want.size(); ++i) {
            if (!contains(have.at(i), want.at(i)))
                return false;
        }
        return true;
    }
    return actual == expected;
}

QJsonObject json(const char* text)
{
    return QJsonDocument::fromJson(text).object();
}

QByteArray resourceFile(const char* name)
{
    QFile file(QStringLiteral(ONDRILA_SOURCE_DIR "/core/resources/") + QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class APIClientOperationsTest : public test::DevServerFixture {
protected:
    void SetUp() override
    {
        DevServerFixture::SetUp();
        server.setKeepsAudio(true); // the transcriptions' audio is compared
        DevUserData& data = server.state().userData;
        data.addSamples();
        data.userActions.emplace(); // a list of the user's own, empty
        data.builtinActions = json(resourceFile("actions-fallback.json")).value(u"actions"_s).toArray();
        data.planCatalog = json(resourceFile("plans-fallback.json"));
        server.state().accounts.front().planId = u"pro"_s;
        data.subscription = json(R"({"plan":"pro","interval":"year","status":"active",
                                     "currentPeriodEnd":"2026-01-01T00:00:00Z","cancelAtPeriodEnd":false})");
        api = makeClient();
    }

    std::unique_ptr<APIClient> api;
};

TEST_F(APIClientOperationsTest, EveryOperationAgainstTheDevelopmentServer)
{
    struct Row {
        const char* name;
        std::function<QCoro::Task<QJsonValue>(APIClient&)> call;
        QString method;
        QString path;
        QString query;
        QByteArray body; // JSON compared as JSON; other bytes as they are
        QJsonValue result;
    };
    const QByteArray clip(3200, '\x01');
    const TranscribeConfig config{.languages = {u"en"_s}};
    const QString configQuery = u"sampleRate=16000&channels=1&language=en&purpose=dictate&raw=0"_s;
    const QJsonValue catalogue =
        test::decoded<ActionsResponse>(resourceFile("actions-fallback.json"))->toJson().value(u"actions"_s);
    const QJsonValue plans = test::decoded<PlanCatalog>(resourceFile("plans-fallback.json"))->toJson();
    ASSERT_GE(catalogue.toArray().size(), 1);

    const std::vector<Row> rows = {
        {"me", [](APIClient& a) { return resultOf(a.me()); }, u"GET"_s, u"/v1/me"_s, {}, {},
         json(R"({"profile":{"email":"dev@ondrila.test","displayName":"Dev User"},"plan":"pro",
                  "subscription":{"plan":"pro","interval":"year","status":"active","cancelAtPeriodEnd":false},
                  "usage":{"words":18},"settings":{"historyRetention":"forever"},
                  "stats":{"words":18,"audioMs":6500}})")},
        {"builtinActions", [](APIClient& a) { return resultOf(a.builtinActions()); }, u"GET"_s,
         u"/v1/actions"_s, {}, {}, catalogue},
        {"warm", [](APIClient& a) { return resultOf(a.warm()); }, u"POST"_s, u"/v1/warm"_s, {}, {}, {}},
        {"edit",
         [](APIClient& a) {
             return resultOf(a.edit(EditRequest::builtIn(u"translate"_s, u"Hello"_s,
                                                         EditRequest::Params{u"fr"_s}, u"en"_s, std::nullopt)));
         },
         u"POST"_s, u"/v1/ai/edit"_s, {},
         R"({"text":"Hello","action":"translate","params":{"targetLanguage":"fr"},"locale":"en"})",
         u"Hello [translate fr]"_s},
        {"ask", [](APIClient& a) { return answerJson(a.ask(u"Why?"_s, u"Sky"_s)); }, u"POST"_s,
         u"/v1/ai/ask"_s, {}, R"({"context":"Sky","question":"Why?"})", u"Here is the answer."_s},
        {"transcribe audio",
         [&](APIClient& a) { return resultOf(a.transcribe(audioOf({clip.first(1600), clip.sliced(1600)}), config)); },
         u"GET"_s, u"/v1/transcribe/socket"_s, configQuery, clip,
         json(R"({"text":"Hello from the development server.","audioMs":100})")},
        {"transcribe clip", [&](APIClient& a) { return resultOf(a.transcribe(clip, config)); }, u"POST"_s,
         u"/v1/transcribe"_s, configQuery, clip,
         json(R"({"text":"Hello from the development server.","audioMs":100})")},
        {"createUserAction built-in",
         [](APIClient& a) { return resultOf(a.createUserAction(NewUserAction::builtIn(u"fix-grammar"_s))); },
         u"POST"_s, u"/v1/me/actions"_s, {}, R"({"builtinId":"fix-grammar"})",
         json(R"({"id":"ua-4","builtinId":"fix-grammar","label":"Fix grammar","enabled":true})")},
        {"createUserAction custom",
         [](APIClient& a) {
             return resultOf(a.createUserAction(NewUserAction::custom(u"Pirate"_s, u"Talk like a pirate"_s)));
         },
         u"POST"_s, u"/v1/me/actions"_s, {}, R"({"name":"Pirate","instruction":"Talk like a pirate"})",
         json(R"({"id":"ua-5","label":"Pirate","instruction":"Talk like a pirate","enabled":true})")},
        {"updateUserAction",
         [](APIClient& a) { return resultOf(a.updateUserAction(u"ua-5"_s, UserActionPatch{.enabled = false})); },
         u"PATCH"_s, u"/v1/me/actions/ua-5"_s, {}, R"({"enabled":false})",
         json(R"({"id":"ua-5","label":"Pirate","enabled":false})")},
        {"reorderUserActions", [](APIClient& a) { return resultOf(a.reorderUserActions({u"ua-5"_s, u"ua-4"_s})); },
         u"PUT"_s, u"/v1/me/actions/order"_s, {}, R"({"ids":["ua-5","ua-4"]})", {}},
        {"userActions", [](APIClient& a) { return resultOf(a.userActions()); }, u"GET"_s, u"/v1/me/actions"_s,
         {}, {}, QJsonArray{json(R"({"id":"ua-5"})"), json(R"({"id":"ua-4"})")}},
        {"deleteUserAction", [](APIClient& a) { return resultOf(a.deleteUserAction(u"ua-4"_s)); }, u"DELETE"_s,
         u"/v1/me/actions/ua-4"_s, {}, {}, {}},
        {"dictationPreferences", [](APIClient& a) { return resultOf(a.dictationPreferences()); }, u"GET"_s,
         u"/v1/me/dictation"_s, {}, {}, json(R"({"settings":{"vocabulary":[],"style":"default"}})")},
        {"updateDictation",
         [](APIClient& a) {
             return resultOf(a.updateDictation(DictationPatch{.vocabulary = QStringList{u"Ondrila"_s},
                                                              .style = u"custom"_s,
                                                              .customInstruction = u"Be brief"_s}));
         },
         u"PATCH"_s, u"/v1/me/dictation"_s, {},
         R"({"vocabulary":["Ondrila"],"style":"custom","customInstruction":"Be brief"})",
         json(R"({"settings":{"vocabulary":["Ondrila"],"style":"custom","customInstruction":"Be brief"}})")},
        {"history first page", [](APIClient& a) { return resultOf(a.history(2, std::nullopt)); }, u"GET"_s,
         u"/v1/me/history"_s, u"limit=2"_s, {},
         json(R"({"items":[{"id":"h-3","kind":"edit","actionName":"Fix grammar"},{"id":"h-2","kind":"ask"}],
                  "nextBefore":"h-2"})")},
        {"history next page", [](APIClient& a) { return resultOf(a.history(2, u"h-2"_s)); }, u"GET"_s,
         u"/v1/me/history"_s, u"limit=2&before=h-2"_s, {},
         QJsonObject{{u"items"_s, QJsonArray{json(R"({"id":"h-1","createdAt":"2025-03-01T12:00:00Z"})")}}}},
        {"addHistory",
         [](APIClient& a) {
             return resultOf(a.addHistory(NewHistoryEntry{.kind = ActionKind::dictate, .output = u"Hi there"_s,
                                                          .words = 2, .audioMs = 900}));
         },
         u"POST"_s, u"/v1/me/history"_s, {}, R"({"kind":"dictate","output":"Hi there","words":2,"audioMs":900})", {}},
        {"deleteHistoryItem", [](APIClient& a) { return resultOf(a.deleteHistoryItem(u"h-1"_s)); }, u"DELETE"_s,
         u"/v1/me/history/h-1"_s, {}, {}, {}},
        {"clearHistory", [](APIClient& a) { return resultOf(a.clearHistory()); }, u"DELETE"_s,
         u"/v1/me/history"_s, {}, {}, {}},
        {"updateSettings",
         [](APIClient& a) { return resultOf(a.updateSettings(MeSettings{HistoryRetention::week})); }, u"PATCH"_s,
         u"/v1/me/settings"_s, {}, R"({"historyRetention":"week"})", json(R"({"historyRetention":"week"})")},
        {"plans", [](APIClient& a) { return resultOf(a.plans()); }, u"GET"_s, u"/v1/billing/plans"_s, {}, {}, plans},
        {"checkout",
         [](APIClient& a) {
             return resultOf(a.checkout({PaidPlan::pro, BillingInterval::year, BillingReturn::app}));
         },
         u"POST"_s, u"/v1/billing/checkout"_s, {}, R"({"plan":"pro","interval":"year","returnTo":"app"})",
         QJsonObject{}}, // a page of its own; its address is the billing routes' test
        {"changePlan", [](APIClient& a) { return resultOf(a.changePlan({PaidPlan::hobby, BillingInterval::month})); },
         u"POST"_s, u"/v1/billing/change"_s, {}, R"({"plan":"hobby","interval":"month"})",
         json(R"({"effective":"renewal"})")},
        {"portal", [](APIClient& a) { return resultOf(a.portal({BillingReturn::web})); }, u"POST"_s,
         u"/v1/billing/portal"_s, {}, R"({"returnTo":"web"})", QJsonObject{}},
        // Without an id: the server knows no subscription by name yet.
        {"syncBilling", [](APIClient& a) { return resultOf(a.syncBilling({})); }, u"POST"_s,
         u"/v1/billing/sync"_s, {}, R"({})", {}},
    };

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const qsizetype before = server.requests().size();
        const auto outcome = test::outcomeOf(row.call(*api));
        ASSERT_TRUE(outcome.value) << (outcome.error ? outcome.error->message().toStdString() : "no end");
        EXPECT_TRUE(contains(*outcome.value, row.result))
            << QJsonDocument(QJsonObject{{u"actual"_s, *outcome.value}}).toJson().toStdString();

        const QList<DevRequest> requests = server.requests();
        ASSERT_EQ(requests.size(), before + 1);
        const DevRequest& request = requests.last();
        EXPECT_EQ(request.method, row.method);
        EXPECT_EQ(request.path, row.path);
        EXPECT_EQ(request.query.toString(QUrl::FullyEncoded), row.query);
        EXPECT_EQ(request.authorization, "Bearer dev-access-token");
        const QJsonDocument expectedJson = QJsonDocument::fromJson(row.body);
        if (expectedJson.isObject()) {
            EXPECT_EQ(QJsonDocument::fromJson(request.body), expectedJson) << request.body.toStdString();
            EXPECT_EQ(request.contentType, "application/json");
        } else {
            EXPECT_EQ(request.body, row.body);
        }
    }
}

TEST_F(APIClientOperationsTest, WarmUpsStartAtMostOnePerTwentySeconds)
{
    ManualClock clock;
    api->setClock(clock);
    const auto warmRequests = [this] {
        const QList<DevRequest> requests = server.requests();
        return std::count_if(requests.begin(), requests.end(),
                             [](const DevRequest& request) { return request.path == u"/v1/warm"_s; });
    };

    server.pushFault({.path = u"/v1/warm"_s, .status = 500}); // a failed warm-up still opens a window
    EXPECT_TRUE(test::outcomeOf(resultOf(api->warm())).value);
    clock.advance(std::chrono::seconds(19));
    EXPECT_TRUE(test::outcomeOf(resultOf(api->warm())).value);
    EXPECT_EQ(warmRequests(), 1);
    clock.advance(std::chrono::seconds(2));
    EXPECT_TRUE(test::outcomeOf(resultOf(api->warm())).value);
    EXPECT_EQ(warmRequests(), 2);
}

TEST_F(APIClientOperationsTest, HistoryCursorIsEncodedStrictly)
{
    const auto outcome = test::outcomeOf(api->history(50, u"a+b/c="_s));
    ASSERT_TRUE(outcome.error); // the development server knows no such cursor
    EXPECT_EQ(outcome.error->kind(), APIError::Kind::badRequest);
    const DevRequest request = server.requests().last();
    EXPECT_EQ(request.query.toString(QUrl::FullyEncoded), u"limit=50&before=a%2Bb%2Fc%3D"_s);
    EXPECT_EQ(request.query.queryItemValue(u"before"_s, QUrl::FullyDecoded), u"a+b/c="_s);
}

TEST_F(APIClientOperationsTest, IdsThatAreNoSingleSegmentAreRefusedWithoutARequest)
{
    for (const QString& id : {u""_s, u"."_s, u".."_s}) {
        SCOPED_TRACE(id.toStdString());
        const auto deleted = test::outcomeOf(resultOf(api->deleteHistoryItem(id)));
        ASSERT_TRUE(deleted.error);
        EXPECT_EQ(deleted.error->kind(), APIError::Kind::decoding);
        EXPECT_TRUE(deleted.error->message().startsWith(u"Couldn't encode the request: "_s));
        EXPECT_TRUE(test::outcomeOf(resultOf(api->deleteUserAction(id))).error);
        EXPECT_TRUE(test::outcomeOf(resultOf(api->updateUserAction(id, {}))).error);
    }
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(server.state().userData.history.size(), 3);
    EXPECT_TRUE(tokens->calls.isEmpty());

    EXPECT_EQ(APIClient::idSegment(u"a/b"_s), u"a%2Fb"_s);
    EXPECT_EQ(APIClient::idSegment(u"..."_s), u"..."_s);
    EXPECT_EQ(api->endpoint(u"v1/me/history/"_s + APIClient::idSegment(u"a/b?c"_s)).path(QUrl::FullyEncoded),
              u"/v1/me/history/a%2Fb%3Fc"_s);
}

TEST_F(APIClientOperationsTest, UnknownIdsAnswer404WithTheErrorBody)
{
    const auto deleted = test::outcomeOf(resultOf(api->deleteUserAction(u"nope"_s)));
    ASSERT_TRUE(deleted.error);
    EXPECT_EQ(*deleted.error, APIError::server(404, u"not_found"_s, u"Not found."_s));
    const auto updated = test::outcomeOf(api->updateUserAction(u"nope"_s, UserActionPatch{.enabled = true}));
    ASSERT_TRUE(updated.error);
    EXPECT_EQ(updated.error->status(), 404);
    const auto removed = test::outcomeOf(resultOf(api->deleteHistoryItem(u"h-404"_s)));
    ASSERT_TRUE(removed.error);
    EXPECT_EQ(removed.error->status(), 404);
}

} // namespace
} // namespace ondrila
