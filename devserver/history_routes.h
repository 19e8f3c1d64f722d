#pragma once

#include <QHttpServer>

namespace ondrila {

class DevServer;

// The history under v1/me/history: pages newest first with a "before" cursor (the id of the
// last entry of the previous page), recording an entry, deleting one, and clearing all.
void addHistoryRoutes(DevServer& server, QHttpServer& http);

} // namespace ondrila
