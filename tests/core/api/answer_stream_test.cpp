#include "tests/core/api/dev_server_fixture.h"

#include <QNetworkReply>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

// Reads the whole answer: its pieces, and the error that ended it.
QCoro::Task<test::Outcome<QStringList>> collect(AnswerStream stream)
{
    QStringList pieces;
    try {
        while (std::optional<QString> piece = co_await stream.next())
            pieces.append(*piece);
    } catch (const APIError& error) {
        co_return test::Outcome<QStringList>{pieces, error};
    }
    co_return test::Outcome<QStringList>{pieces, std::nullopt};
}

test::Outcome<QStringList> answer(APIClient& api)
{
    auto task = collect(api.ask(u"What is this?"_s, u"selected"_s));
    EXPECT_TRUE(test::finishes(task));
    return QCoro::waitFor(task);
}

class AnswerStreamTest : public test::DevServerFixture {
protected:
    void SetUp() override
    {
        DevServerFixture::SetUp();
        api = makeClient();
    }

    std::unique_ptr<APIClient> api;
};

TEST_F(AnswerStreamTest, CharactersSplitAcrossChunksArriveWhole)
{
    const QByteArray grin = "\xF0\x9F\x98\x80";
    const QString grinText = QString::fromUtf8(grin);
    struct Row {
        const char* name;
        QList<QByteArray> chunks;
        QString text;
    };
    const std::vector<Row> rows = {
        {"1+3", {"a" + grin.first(1), grin.sliced(1) + "b"}, u"a"_s + grinText + u"b"_s},
        {"3+1", {grin.first(3), grin.sliced(3)}, grinText},
        {"body ends inside a character", {"ok", grin.first(3)}, u"ok\uFFFD"_s},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        server.setAnswerChunks(row.chunks);
        const auto outcome = answer(*api);
        ASSERT_TRUE(outcome.value);
        EXPECT_FALSE(outcome.error);
        EXPECT_EQ(outcome.value->join(QString()), row.text);
        for (const QString& piece : *outcome.value)
            EXPECT_FALSE(piece.isEmpty());
    }
    const DevRequest request = server.requests().value(0);
    EXPECT_EQ(request.contentType, "application/json");
    EXPECT_EQ(request.body, R"({"context":"selected","question":"What is this?"})");
}

TEST_F(AnswerStreamTest, ErrorAnswerCarriesNoText)
{
    server.pushFault({.path = u"/v1/ai/ask"_s, .status = 402});
    const auto outcome = answer(*api);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(*outcome.error,
              APIError::quotaExceeded(u"You have used all the words of your plan this month."_s));
    EXPECT_TRUE(outcome.value->isEmpty());
}

TEST_F(AnswerStreamTest, RetriesOnceWithARefreshedToken)
{
    tokens->refreshedToken = u"fresh-token"_s;
    server.setAcceptedTokens({u"fresh-token"_s});
    server.setAnswerChunks({"Fine."});
    const auto outcome = answer(*api);
    ASSERT_TRUE(outcome.value);
    EXPECT_FALSE(outcome.error);
    EXPECT_EQ(outcome.value->join(QString()), u"Fine."_s);
    EXPECT_EQ(tokens->calls, QList<bool>({false, true}));

    server.setAcceptedTokens({u"another-token"_s});
    tokens->calls.clear();
    const auto refused = answer(*api);
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(*refused.error, APIError::unauthorized());
    EXPECT_EQ(tokens->calls.size(), 2);
}

TEST_F(AnswerStreamTest, DroppingTheStreamAbortsTheRequest)
{
    server.setAnswerChunks(QList<QByteArray>(200, "word "));
    QList<QNetworkReply::NetworkError> ends;
    QObject::connect(&api->network(), &QNetworkAccessManager::finished,
                     [&](QNetworkReply* reply) { ends.append(reply->error()); });
    {
        AnswerStream stream = api->ask(u"Tell me everything."_s, std::nullopt);
        auto first = [&]() -> QCoro::Task<std::optional<QString>> { co_return co_await stream.next(); }();
        ASSERT_TRUE(test::finishes(first));
        EXPECT_EQ(QCoro::waitFor(first), u"word "_s);
    }
    // 200 chunks 15 ms apart would take three seconds; the abort ends the reply at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ends.isEmpty(); }, 1000));
    EXPECT_EQ(ends, QList<QNetworkReply::NetworkError>({QNetworkReply::OperationCanceledError}));
}

} // namespace
} // namespace ondrila
