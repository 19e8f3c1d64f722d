#pragma once

#include <QString>

#include <optional>

namespace ondrila {

// Seconds from a "Retry-After" header: one floating-point number in the C locale's syntax with
// nothing before or after it. nullopt for anything else, including an HTTP date, and for
// values that are not finite or are negative.
std::optional<double> parseRetryAfter(const QString& text);

} // namespace ondrila
