#pragma once

#include "core/api/json_decoding.h"

#include <QFile>
#include <QString>

#include <optional>

namespace ondrila {

// Decodes the JSON file at `path` (a resource path such as ":/plans-fallback.json") with
// `fromJson(const JsonReader&)`; nullopt when it is missing, unreadable or does not decode.
template<typename F>
auto decodeResource(const QString& path, F fromJson)
    -> std::optional<std::decay_t<decltype(fromJson(std::declval<const JsonReader&>()))>>
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    try {
        return fromJson(JsonReader::fromBytes(file.readAll()));
    } catch (const JsonDecodingError&) {
        return std::nullopt;
    }
}

} // namespace ondrila
