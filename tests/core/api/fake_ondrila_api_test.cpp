#include "tests/core/api/api_test_support.h"
#include "tests/support/fake_ondrila_api.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using test::FakeOndrilaAPI;
using Operation = FakeOndrilaAPI::Operation;

QCoro::Task<QString> answerText(AnswerStream stream)
{
    QString text;
    while (std::optional<QString> piece = co_await stream.next())
        text += *piece;
    co_return text;
}

TEST(FakeOndrilaAPITest, ScriptsAnswersFailuresDelaysAndLogsCalls)
{
    FakeOndrilaAPI api;
    api.answers.editedText = u"Better."_s;
    api.failNext(Operation::edit, APIError::rateLimited());

    const auto failed = test::outcomeOf(api.edit(EditRequest::freeInstruction(u"i"_s, u"t"_s, {}, {})));
    ASSERT_TRUE(failed.error);
    EXPECT_EQ(*failed.error, APIError::rateLimited());
    EXPECT_EQ(test::outcomeOf(api.edit(EditRequest::freeInstruction(u"i"_s, u"t"_s, {}, {}))).value, u"Better."_s);

    api.failNext(Operation::warm, APIError::unauthorized());
    QCoro::Task<void> warm = api.warm();
    ASSERT_TRUE(test::finishes(warm)); // a warm-up never fails

    api.setDelay(Operation::me, std::chrono::seconds(30));
    std::stop_source stop;
    QCoro::Task<MeResponse> me = api.me(stop.get_token());
    stop.request_stop();
    const auto cancelled = test::outcomeOf(std::move(me));
    ASSERT_TRUE(cancelled.error);
    EXPECT_EQ(*cancelled.error, APIError::cancelled());

    EXPECT_EQ(test::outcomeOf(answerText(api.ask(u"Q?"_s, std::nullopt))).value, u"An answer."_s);

    ASSERT_EQ(api.calls().size(), 5);
    EXPECT_EQ(api.calls(Operation::edit).size(), 2);
    EXPECT_EQ(api.calls(Operation::edit)[0].argument[u"instruction"_s], u"i"_s);
    EXPECT_EQ(api.calls(Operation::ask)[0].argument[u"question"_s], u"Q?"_s);
}

} // namespace
} // namespace ondrila
