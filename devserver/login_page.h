#pragma once

#include <QHttpServer>

namespace ondrila {

class DevServer;

// GET /login?from=app&provider=…&challenge=…&state=…&scheme=…: signs in as the first account at
// once and answers with a page that sends the browser to
// "<scheme>://auth/handoff?code=…&state=…" (also as the link "Open the desktop app", with id
// "continue"). With "deny=1", or while DevState::refusesSignIn is set, the page sends the
// website's refusal instead: error=access_denied and its description.
void addLoginPage(DevServer& server, QHttpServer& http);

} // namespace ondrila
