#pragma once

#include <QString>

#include <optional>

namespace ondrila {

class PulseConnection;

// The server's default sink and source names; null when it has none.
struct PulseServerDefaults {
    QString sinkName;
    QString sourceName;
};

// With the connection's lock held. None when the server can't be asked.
std::optional<PulseServerDefaults> readServerDefaults(PulseConnection& connection);

} // namespace ondrila
