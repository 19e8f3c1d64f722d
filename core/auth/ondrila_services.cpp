#include "core/auth/ondrila_services.h"

#include "core/api/api_client.h"
#include "core/auth/network_http_transport.h"

namespace ondrila {

bool OndrilaServices::isDemo() const
{
    return developerLabel == QStringLiteral("Demo mode");
}

OndrilaServices OndrilaServices::make(const AppConfig& config, std::shared_ptr<SecureStore> store,
                                      bool schedulesRefresh, SupabaseSession::Restore restore)
{
    auto session = std::make_shared<SupabaseSession>(config.authConfig(), std::move(store),
                                                     std::make_shared<NetworkHttpTransport>(),
                                                     schedulesRefresh, &AuthTime::now, &sleepFor, restore);
    // Its own network stack, nothing kept on disk; a request may stall 30 s and take 150 s.
    const APITimeouts timeouts{.requestIdle = std::chrono::seconds(30),
                               .requestTotal = std::chrono::seconds(150)};
    auto client = std::make_shared<APIClient>(config.apiBaseURL, session, true, timeouts);
    return OndrilaServices{
        .session = std::move(session),
        .api = client,
        .billingAPI = client,
        .developerLabel = std::nullopt,
    };
}

} // namespace ondrila
