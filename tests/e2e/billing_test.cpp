#include "tests/e2e/e2e_test.h"

namespace ondrila::e2e {
namespace {

const QString getMoreWords = QStringLiteral("Get more words");
const QString waitingLine = QStringLiteral("Finish checkout in your browser. Ondrila updates as soon as it's done.");

// A signed-in user on the free plan, the test browser as the desktop's browser: on the checkout
// page it follows the link the test names ("pay" or "cancel") back to the program.
class BillingTest : public EndToEndTest {
protected:
    void start(const QString& checkoutStep)
    {
        desktop.onboardingDone = true;
        desktop.browserSteps = QStringList {checkoutStep};
        EndToEndTest::SetUp();
    }
    void SetUp() override {}

    bool checkoutOpened() const
    {
        for (const QString& visit : desktop.browserVisits()) {
            if (QUrl(visit).path() == u"/billing/checkout")
                return true;
        }
        return false;
    }

    // Opens the plans from the sidebar's quota card and subscribes to Pro.
    void subscribeToPro()
    {
        ASSERT_TRUE(desktop.click(getMoreWords, EndToEndDesktop::patienceMs)) << "the quota card did not show";
        ASSERT_TRUE(desktop.waitForText(QStringLiteral("Upgrade your plan"))) << "the plans did not open";
        ASSERT_TRUE(desktop.click(QStringLiteral("Subscribe"), QStringLiteral("Pro plan")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return checkoutOpened(); }, EndToEndDesktop::patienceMs)) << "the browser never opened the checkout";
    }
};

TEST_F(BillingTest, AFreeAccountBuysProThroughTheBrowser)
{
    ASSERT_NO_FATAL_FAILURE(start(QStringLiteral("pay")));
    ASSERT_NO_FATAL_FAILURE(subscribeToPro());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !desktop.waitForShowing(QStringLiteral("Upgrade your plan"), 0); }, EndToEndDesktop::patienceMs))
        << "the plans stayed open";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !desktop.waitForShowing(getMoreWords, 0); }, EndToEndDesktop::patienceMs))
        << "an unlimited plan still shows the quota card";
    EXPECT_TRUE(desktop.waitForShowing(QStringLiteral("Pro"))) << "the badge does not name the plan";
    EXPECT_TRUE(desktop.waitForText(QStringLiteral("You're on Pro."))) << "the new plan was never announced";
    desktop.screenshot(QStringLiteral("bought-pro"));
}

TEST_F(BillingTest, ACancelledCheckoutChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(start(QStringLiteral("cancel")));
    ASSERT_NO_FATAL_FAILURE(subscribeToPro());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !desktop.waitForShowing(waitingLine, 0); }, EndToEndDesktop::patienceMs))
        << "the picker still waits for the checkout";
    EXPECT_TRUE(desktop.waitForShowing(QStringLiteral("Upgrade your plan"), 0));
    EXPECT_TRUE(desktop.requestsTo(QStringLiteral("/v1/billing/sync")).isEmpty());
    EXPECT_EQ(desktop.server.state().accounts.front().planId, QStringLiteral("free"));
    desktop.screenshot(QStringLiteral("checkout-cancelled"));
}

// The same user whose desktop's browser is Debian's Chromium, where the test pays as the user
// would: the checkout's return reaches the program through xdg-open and the entry it wrote.
class ChromiumBillingTest : public EndToEndTest {
protected:
    void SetUp() override
    {
        desktop.onboardingDone = true;
        desktop.chromiumBrowser = true;
        EndToEndTest::SetUp();
    }
};

TEST_F(ChromiumBillingTest, APaidCheckoutReturnsThroughTheDesktop)
{
    ASSERT_TRUE(desktop.click(getMoreWords, EndToEndDesktop::patienceMs)) << "the quota card did not show";
    ASSERT_TRUE(desktop.waitForText(QStringLiteral("Upgrade your plan"))) << "the plans did not open";
    ASSERT_TRUE(desktop.click(QStringLiteral("Subscribe"), QStringLiteral("Pro plan")));
    const auto paid = [&] { return desktop.server.state().accounts.front().planId != u"free"; };
    ASSERT_TRUE(desktop.clickInChromium(QStringLiteral("Pay"), paid, EndToEndDesktop::chromiumPatienceMs))
        << "Chromium showed no checkout, or its Pay never reached the server";
    EXPECT_TRUE(desktop.waitForText(QStringLiteral("You're on Pro."), EndToEndDesktop::chromiumPatienceMs)) << "the new plan was never announced";
    EXPECT_TRUE(desktop.program.log().contains(QStringLiteral("Billing return received")));
    desktop.screenshot(QStringLiteral("bought-pro-through-chromium"));
}

} // namespace
} // namespace ondrila::e2e
