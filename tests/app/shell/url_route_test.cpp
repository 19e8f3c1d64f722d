#include "app/shell/url_route.h"

#include "core/auth/app_config.h"
#include "tests/app/shell/fake_app_platform.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

TEST(UrlRouteTest, OnlyTheProgramsSchemeHostAndPathAreActedOn)
{
    const AppConfig config = test::FakeAppPlatform::config();
    const std::vector<std::pair<QString, UrlRoute>> rows {
        {QStringLiteral("ondrila://auth/handoff?code=c&state=s"), UrlRoute::authHandoff},
        {QStringLiteral("ONDRILA://auth/handoff?code=c&state=s"), UrlRoute::authHandoff},
        {QStringLiteral("ondrila://billing/return?session=1"), UrlRoute::billing},
        {QStringLiteral("ondrila://auth/other?code=c"), UrlRoute::ignored},
        {QStringLiteral("ondrila://evil.example/handoff?code=c"), UrlRoute::ignored},
        {QStringLiteral("https://auth/handoff?code=c"), UrlRoute::ignored},
        {QStringLiteral("not a url"), UrlRoute::ignored},
    };
    for (const auto& [url, route] : rows) {
        SCOPED_TRACE(url.toStdString());
        EXPECT_EQ(routeFor(config, url), route);
    }
}

TEST(UrlRouteTest, TheLogNeverSeesTheQuery)
{
    EXPECT_EQ(loggableUrl(QStringLiteral("other://user:pw@host/path?code=secret#frag")), QStringLiteral("other://host/path"));
}

} // namespace
} // namespace ondrila
