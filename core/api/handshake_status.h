#pragma once

#include <QString>

#include <optional>

namespace ondrila {

// The HTTP status of a refused web-socket handshake. Qt WebSockets reports it only inside its
// error text ("… Unhandled http status code: 426 (Upgrade Required)."); nullopt when the text
// holds none, as after a failure to connect at all.
std::optional<int> handshakeStatusFromErrorText(const QString& errorText);

// True exactly for 404, 405 and 426: the server has no transcription socket, so the streamed
// upload takes over for good.
bool isSocketUnavailableStatus(std::optional<int> status);

} // namespace ondrila
