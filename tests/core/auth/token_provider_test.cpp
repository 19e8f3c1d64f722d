#include "core/auth/token_provider.h"
#include "tests/core/async/task_wait.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

// g++ 12 once moved the held token out on the first call.
TEST(StaticTokenProviderTest, GivesTheSameTokenEveryTime)
{
    StaticTokenProvider provider(u"fixed-token"_s);
    for (const bool force : {false, true, false}) {
        QCoro::Task<QString> token = provider.accessToken(force);
        ASSERT_TRUE(test::finishes(token));
        EXPECT_EQ(QCoro::waitFor(token), u"fixed-token"_s);
    }
}

} // namespace
} // namespace ondrila
