#pragma once

#include "core/api/json_decoding.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <optional>

namespace ondrila::test {

// The decoded value, or nullopt when decoding fails.
template<typename T>
std::optional<T> decoded(const QByteArray& json)
{
    try {
        return T::fromJson(JsonReader::fromBytes(json));
    } catch (const JsonDecodingError&) {
        return std::nullopt;
    }
}

inline QByteArray compact(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace ondrila::test
