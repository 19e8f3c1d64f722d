#pragma once

#include "core/api/handoff_redeem.h"
#include "core/auth/auth_config.h"
#include "core/auth/auth_error.h"
#include "core/auth/http_transport.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace ondrila {

// Redeems the one-time code of a browser sign-in at the account server, with the verifier of the
// pending sign-in. One request per call, never retried; every failure is an AuthError.
class HandoffClient {
public:
    HandoffClient(AuthConfig config, std::shared_ptr<HttpTransport> http);

    // POST v1/auth/handoff/redeem with no bearer and no apikey. 400 is invalidCallback with the
    // server's message, 429 rateLimited, any other failure `server`.
    QCoro::Task<HandoffRedeemResponse> redeem(QString code, QString verifier) const;

private:
    AuthConfig config_;
    std::shared_ptr<HttpTransport> http_;
};

} // namespace ondrila
