#include "core/api/upload_body.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace std::chrono_literals;
using State = UploadBody::State;

class UploadBodyTest : public ::testing::Test {
protected:
    UploadBody::Clock::time_point start = UploadBody::Clock::now();
    UploadBody body{8};
};

TEST_F(UploadBodyTest, HandsOutChunksInOrderThenEnds)
{
    body.open();
    body.append("abc", start);
    body.append("", start);
    body.append("defgh", start);
    EXPECT_EQ(body.take(4, start).bytes, "abcd");
    EXPECT_FALSE(body.take(4, start).ended);
    const UploadBody::Read waiting = body.take(4, start);
    EXPECT_TRUE(waiting.bytes.isEmpty());
    EXPECT_FALSE(waiting.ended);
    body.finish();
    EXPECT_TRUE(body.take(4, start).ended);
}

TEST_F(UploadBodyTest, StallsOnlyWhenOverCapacityAndNothingTaken)
{
    body.open();
    body.append("12345678", start);
    EXPECT_FALSE(body.stalled(2s, start + 10s)) << "a full buffer is not yet a stall";
    body.append("9", start + 1s);
    EXPECT_FALSE(body.stalled(2s, start + 2900ms));
    EXPECT_TRUE(body.stalled(2s, start + 3s));
    body.take(1, start + 3s);
    EXPECT_FALSE(body.stalled(2s, start + 3s + 1999ms)) << "taking bytes restarts the wait";
    body.take(8, start + 4s);
    EXPECT_FALSE(body.stalled(2s, start + 60s));
}

TEST_F(UploadBodyTest, IdleCountsOnlyWhileBytesWait)
{
    body.open();
    EXPECT_FALSE(body.idle(60s, start + 120s));
    body.append("a", start + 100s);
    EXPECT_FALSE(body.idle(60s, start + 159s));
    EXPECT_TRUE(body.idle(60s, start + 160s));
}

TEST_F(UploadBodyTest, CancelAndFailureDropEverything)
{
    body.open();
    body.append("queued", start);
    EXPECT_TRUE(body.cancel());
    body.finish();
    EXPECT_EQ(body.state(), State::failed);
    body.append("late", start);
    const UploadBody::Read read = body.take(100, start);
    EXPECT_TRUE(read.bytes.isEmpty()) << "a write queued before the failure is dropped";
    EXPECT_TRUE(read.ended);
    EXPECT_FALSE(body.cancel());

    UploadBody closed;
    closed.open();
    closed.finish();
    EXPECT_FALSE(closed.cancel()) << "a finished body cannot be cancelled";
    EXPECT_TRUE(closed.fail()) << "but it can still fail";
}

} // namespace
} // namespace ondrila
