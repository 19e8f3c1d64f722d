#pragma once

#include <QHttpServer>

namespace ondrila {

class DevServer;

// The sign-in exchange: POST /v1/auth/handoff/redeem (no bearer; a one-time code and its PKCE
// verifier), and the authentication API with the publishable key in "apikey":
// POST /auth/v1/token?grant_type=refresh_token and POST /auth/v1/logout?scope=local.
void addAuthRoutes(DevServer& server, QHttpServer& http);

} // namespace ondrila
