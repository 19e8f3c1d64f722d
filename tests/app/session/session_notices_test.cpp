#include "app/session/session_notices.h"

#include "app/session/readiness.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using Block = Readiness::Block;
using Permission = MicrophoneAccess::Permission;

TEST(Readiness, FirstBlockThatApplies)
{
    struct Row {
        bool paused;
        AuthModel::Status::Kind auth;
        Permission microphone;
        Readiness expected;
    };
    const std::vector<Row> rows {
        {true, AuthModel::Status::Kind::signedOut, Permission::granted, {true, Block::signedOut}},
        {false, AuthModel::Status::Kind::notConfigured, Permission::denied, {false, Block::notConfigured}},
        {false, AuthModel::Status::Kind::developer, Permission::denied, {false, Block::microphone}},
        {false, AuthModel::Status::Kind::signedIn, Permission::undetermined, {false, std::nullopt}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Readiness::decide(row.paused, row.auth, row.microphone), row.expected);
}

TEST(SessionNotices, BlockNoticesWithTheirButtons)
{
    struct Row {
        Block block;
        Plan plan;
        std::optional<SubscriptionInfo::Status> subscription;
        QString message;
        QString button;
        NoticeAction action;
    };
    const std::vector<Row> rows {
        {Block::notConfigured, Plan::free, {}, u"Ondrila isn't set up yet"_s, u"Open"_s, NoticeAction::openMainWindow},
        {Block::signedOut, Plan::free, {}, u"Sign in to use Ondrila"_s, u"Sign in"_s, NoticeAction::openMainWindow},
        {Block::microphone, Plan::free, {}, u"Ondrila can't use the microphone"_s, u"Settings"_s,
         NoticeAction::openMicrophoneSettings},
        {Block::quota, Plan::hobby, {}, u"This week's words are used up"_s, u"Upgrade to Pro"_s, NoticeAction::showPlans},
        {Block::quota, Plan::free, SubscriptionInfo::Status::pastDue, u"Payment failed, so you're on Free"_s,
         u"Update card"_s, NoticeAction::openPortal},
        {Block::quota, Plan::free, {}, u"This week's free words are used up"_s, u"Upgrade"_s, NoticeAction::showPlans},
        {Block::quota, Plan::pro, SubscriptionInfo::Status::pastDue, u"This week's free words are used up"_s,
         u"Upgrade"_s, NoticeAction::showPlans},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message.toStdString());
        const SessionNotice notice = blockNotice(row.block, row.plan, row.subscription);
        EXPECT_EQ(notice.notice.message, row.message);
        EXPECT_EQ(notice.notice.actionTitle, row.button);
        EXPECT_EQ(notice.action, row.action);
    }
}

TEST(SessionNotices, ErrorEndings)
{
    EXPECT_EQ(errorEnding(APIError::badRequest(u"Way Too Short"_s)).kind, ErrorEnding::Kind::hide);
    EXPECT_EQ(errorEnding(APIError::cancelled()).kind, ErrorEnding::Kind::hide);
    const ErrorEnding offline = errorEnding(APIError::transport(NetworkErrorCode::notConnectedToInternet, u"x"_s));
    EXPECT_EQ(offline.notice.notice.symbol, u"wifi.slash"_s);
    EXPECT_EQ(errorEnding(APIError::transport(std::nullopt, u"x"_s)).notice.notice.symbol,
              u"exclamationmark.triangle.fill"_s);
    EXPECT_EQ(errorEnding(APIError::badRequest(u"Nope"_s)).notice.notice.message, u"Nope"_s);
}

} // namespace
} // namespace ondrila
