#include "platform/keys/synthetic_key_ledger.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace std::chrono_literals;

TEST(SyntheticKeyLedgerTest, ClaimsEachNotedPressOnceBeforeItExpires)
{
    ManualClock clock;
    SyntheticKeyLedger ledger(clock);
    constexpr int ctrl = 37, v = 55;
    ledger.expect(ctrl);
    ledger.expect(v);
    EXPECT_FALSE(ledger.claim(38)) << "a key nobody noted";
    EXPECT_TRUE(ledger.claim(ctrl));
    EXPECT_FALSE(ledger.claim(ctrl)) << "used up";

    clock.advance(SyntheticKeyLedger::lifetime);
    EXPECT_FALSE(ledger.claim(v)) << "expired";
}

TEST(SyntheticKeyLedgerTest, TheSameKeyNotedTwiceIsClaimedTwice)
{
    ManualClock clock;
    SyntheticKeyLedger ledger(clock);
    ledger.expect(55);
    clock.advance(150ms);
    ledger.expect(55);
    clock.advance(100ms); // the first note has expired
    EXPECT_TRUE(ledger.claim(55));
    EXPECT_FALSE(ledger.claim(55));
}

} // namespace
} // namespace ondrila
