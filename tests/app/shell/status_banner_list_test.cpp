#include "app/shell/status_banner_list.h"

#include "ui/design/ondrila_color.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using Action = StatusBanner::Action;

// Ready and quiet: no banner.
StatusBannerInputs quiet()
{
    return {.isReady = true, .hasCompletedOnboarding = true, .accessibility = true, .hotkeysRunning = true};
}

QStringList symbols(const std::vector<StatusBanner>& banners)
{
    QStringList names;
    for (const StatusBanner& banner : banners)
        names.append(banner.symbol);
    return names;
}

TEST(StatusBannerListTest, EachBannerWithItsLookTextAndButton)
{
    struct Row {
        const char* name;
        std::function<void(StatusBannerInputs&)> change;
        std::optional<StatusBanner> banner;
    };
    const std::vector<Row> rows {
        {"ready", [](StatusBannerInputs&) {}, std::nullopt},
        {"setup", [](StatusBannerInputs& in) { in.isReady = false; },
         StatusBanner {u"checklist"_s, OndrilaColor::ink,
                       u"Ondrila still needs microphone and Accessibility access to work in other apps."_s,
                       Action::finishSetup, u"Finish setup"_s}},
        {"no setup banner during onboarding", [](StatusBannerInputs& in) { in.isReady = false; in.hasCompletedOnboarding = false; },
         std::nullopt},
        {"confirmation", [](StatusBannerInputs& in) { in.confirmation = u"You're on Pro now."_s; },
         StatusBanner {u"checkmark.seal.fill"_s, OndrilaColor::green, u"You're on Pro now."_s,
                       Action::dismissConfirmation, u"OK"_s}},
        {"payment failed, pro", [](StatusBannerInputs& in) { in.failedPaymentPlan = PaidPlan::pro; },
         StatusBanner {u"creditcard.trianglebadge.exclamationmark"_s, OndrilaColor::amber,
                       u"Your last payment didn't go through, so you're on the Free plan. Update your card to get Pro back."_s,
                       Action::updateCard, u"Update card"_s}},
        {"payment failed, hobby", [](StatusBannerInputs& in) { in.failedPaymentPlan = PaidPlan::hobby; },
         StatusBanner {u"creditcard.trianglebadge.exclamationmark"_s, OndrilaColor::amber,
                       u"Your last payment didn't go through, so you're on the Free plan. Update your card to get Hobby back."_s,
                       Action::updateCard, u"Update card"_s}},
        {"demo mode", [](StatusBannerInputs& in) { in.developerLabel = u"Demo mode"_s; in.isDemoMode = true; },
         StatusBanner {u"hammer.fill"_s, OndrilaColor::ink,
                       u"Demo mode: responses are canned; nothing is sent anywhere."_s, std::nullopt, {}}},
        {"developer token", [](StatusBannerInputs& in) { in.developerLabel = u"Developer"_s; },
         StatusBanner {u"hammer.fill"_s, OndrilaColor::ink,
                       u"Developer: requests use a fixed token from ONDRILA_DEV_TOKEN."_s, std::nullopt, {}}},
        {"paused", [](StatusBannerInputs& in) { in.isPaused = true; },
         StatusBanner {u"pause.circle.fill"_s, OndrilaColor::amber, u"Ondrila is paused."_s, Action::resume,
                       u"Resume"_s}},
        {"secure input wins over the tap", [](StatusBannerInputs& in) { in.secureInputActive = true; in.hotkeysRunning = false; },
         StatusBanner {u"lock.fill"_s, OndrilaColor::amber,
                       u"Another app has Secure Input on (usually a password field), so the desktop hides the keyboard "
                       "from Ondrila until it's off."_s,
                       std::nullopt, {}}},
        {"tap down", [](StatusBannerInputs& in) { in.hotkeysRunning = false; },
         StatusBanner {u"keyboard"_s, OndrilaColor::amber, u"Ondrila couldn't start listening for your shortcuts."_s,
                       Action::retryHotkeys, u"Retry"_s}},
        {"shortcuts' keys not in the layout",
         [](StatusBannerInputs& in) { in.unavailableShortcuts = {u"Dictate"_s, u"Ask"_s}; },
         StatusBanner {u"keyboard"_s, OndrilaColor::amber,
                       u"The keyboard layout has no key for Dictate, Ask now. Choose another key in Shortcuts "
                       "settings, or switch the layout back."_s,
                       std::nullopt, {}}},
        {"tap down beats a key the layout lacks",
         [](StatusBannerInputs& in) { in.hotkeysRunning = false; in.unavailableShortcuts = {u"Dictate"_s}; },
         StatusBanner {u"keyboard"_s, OndrilaColor::amber, u"Ondrila couldn't start listening for your shortcuts."_s,
                       Action::retryHotkeys, u"Retry"_s}},
        {"tap down without Accessibility: the setup banner covers it",
         [](StatusBannerInputs& in) { in.hotkeysRunning = false; in.accessibility = false; in.hasCompletedOnboarding = false; },
         std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StatusBannerInputs inputs = quiet();
        row.change(inputs);
        const std::vector<StatusBanner> banners = statusBanners(inputs);
        if (!row.banner) {
            EXPECT_TRUE(banners.empty());
            continue;
        }
        ASSERT_EQ(banners.size(), 1u);
        EXPECT_EQ(banners.front(), *row.banner);
    }
}

TEST(StatusBannerListTest, SeveralStackInSlotOrder)
{
    StatusBannerInputs inputs {.isReady = false, .hasCompletedOnboarding = true, .confirmation = u"Done"_s,
                               .failedPaymentPlan = PaidPlan::pro, .developerLabel = u"Demo mode"_s,
                               .isDemoMode = true, .isPaused = true, .secureInputActive = false,
                               .accessibility = true, .hotkeysRunning = false, .unavailableShortcuts = {}};
    EXPECT_EQ(symbols(statusBanners(inputs)),
              (QStringList {u"checklist"_s, u"checkmark.seal.fill"_s, u"creditcard.trianglebadge.exclamationmark"_s,
                            u"hammer.fill"_s, u"pause.circle.fill"_s, u"keyboard"_s}));
    inputs.secureInputActive = true;
    EXPECT_EQ(symbols(statusBanners(inputs)).back(), u"lock.fill"_s);
    EXPECT_EQ(statusBanners(inputs).size(), 6u);
}

TEST(StatusBannerListTest, OnlyAFreeAccountWithAPastDueSubscriptionLostItsPlan)
{
    const auto me = [](Plan plan, std::optional<SubscriptionInfo::Status> status) {
        MeResponse response;
        response.plan = plan;
        if (status)
            response.subscription = SubscriptionInfo {.plan = PaidPlan::pro, .status = *status};
        return std::optional<MeResponse>(response);
    };
    using Status = SubscriptionInfo::Status;
    EXPECT_EQ(failedPaymentPlan(me(Plan::free, Status::pastDue)), PaidPlan::pro);
    EXPECT_EQ(failedPaymentPlan(me(Plan::pro, Status::pastDue)), std::nullopt);
    EXPECT_EQ(failedPaymentPlan(me(Plan::hobby, Status::pastDue)), std::nullopt);
    EXPECT_EQ(failedPaymentPlan(me(Plan::free, Status::ended)), std::nullopt);
    EXPECT_EQ(failedPaymentPlan(me(Plan::free, std::nullopt)), std::nullopt);
    EXPECT_EQ(failedPaymentPlan(std::nullopt), std::nullopt);
}

} // namespace
} // namespace ondrila
