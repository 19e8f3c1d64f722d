#include "core/api/api_client.h"
#include "core/auth/in_memory_secure_store.h"
#include "core/auth/ondrila_services.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

TEST(OndrilaServicesTest, OneClientServesBothInterfacesWithTheSessionAsItsTokenProvider)
{
    const OndrilaServices services =
        OndrilaServices::make(AppConfig::current(), std::make_shared<InMemorySecureStore>(), true);
    auto* client = dynamic_cast<APIClient*>(services.api.get());
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(dynamic_cast<APIClient*>(services.billingAPI.get()), client);
    EXPECT_EQ(client->baseUrl(), AppConfig::current().apiBaseURL);
    EXPECT_EQ(client->timeouts().requestIdle, std::chrono::seconds(30));
    EXPECT_EQ(client->timeouts().requestTotal, std::chrono::seconds(150));
    EXPECT_EQ(services.session->restoredState(), AuthState::signedOut());
    EXPECT_FALSE(services.isDemo());
}

TEST(OndrilaServicesTest, WithoutAnAuthenticationServerTheSessionHoldsTheStandIn)
{
    const OndrilaServices services =
        OndrilaServices::make(AppConfig::fromInfo({}), std::make_shared<InMemorySecureStore>(), false);
    EXPECT_EQ(services.session->config().supabaseURL, AuthConfig::notConfiguredURL());
    EXPECT_FALSE(services.session->config().isConfigured());
}

TEST(OndrilaServicesTest, DemoIsTheExactLabel)
{
    OndrilaServices services;
    EXPECT_FALSE(services.isDemo());
    for (const auto& [label, demo] : {std::pair{u"Demo mode"_s, true}, std::pair{u"demo mode"_s, false},
                                      std::pair{u"Staff"_s, false}}) {
        services.developerLabel = label;
        EXPECT_EQ(services.isDemo(), demo);
    }
}

} // namespace
} // namespace ondrila
