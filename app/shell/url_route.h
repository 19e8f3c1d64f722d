#pragma once

#include <QString>

namespace ondrila {

struct AppConfig;

// Where a URL handed to the program goes. Only the program's own scheme with the expected host
// (and, for the sign-in, path) is acted on; the billing test comes first.
enum class UrlRoute { billing, authHandoff, ignored };

UrlRoute routeFor(const AppConfig& config, const QString& url);
// The URL for the log: scheme, host and path, never its query or fragment (which carry codes).
QString loggableUrl(const QString& url);

} // namespace ondrila
