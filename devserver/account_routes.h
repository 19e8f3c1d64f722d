#pragma once

#include <QHttpServer>

namespace ondrila {

class DevServer;

// GET v1/me, PATCH v1/me/settings, GET v1/actions, the user's actions under v1/me/actions,
// the dictation preferences under v1/me/dictation and POST v1/ai/edit.
void addAccountRoutes(DevServer& server, QHttpServer& http);

} // namespace ondrila
