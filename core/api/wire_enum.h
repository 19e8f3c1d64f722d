#pragma once

#include "core/api/json_decoding.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <utility>

namespace ondrila {

// The raw strings of an enumeration that travels in JSON. Specialise with
// `static constexpr std::array cases{std::pair{E::a, QStringView(u"a")}, …};` in case order.
template<typename E>
struct WireEnum;

template<typename E>
QString rawValue(E value)
{
    for (const auto& [candidate, raw] : WireEnum<E>::cases) {
        if (candidate == value)
            return raw.toString();
    }
    return {};
}

// The case whose raw value is exactly `raw` (case included), or nullopt.
template<typename E>
std::optional<E> fromRawValue(QStringView raw)
{
    for (const auto& [candidate, text] : WireEnum<E>::cases) {
        if (text == raw)
            return candidate;
    }
    return std::nullopt;
}

template<typename E>
QList<E> allCases()
{
    QList<E> cases;
    for (const auto& entry : WireEnum<E>::cases)
        cases.append(entry.first);
    return cases;
}

// A required string that must be one of the raw values.
template<typename E>
E requiredEnum(const JsonReader& reader, const QString& key)
{
    const std::optional<E> value = fromRawValue<E>(reader.requiredString(key));
    if (!value)
        throw JsonDecodingError(reader.path(key), QStringLiteral("unknown value"));
    return *value;
}

// An optional string that, when present, must be one of the raw values.
template<typename E>
std::optional<E> optionalEnum(const JsonReader& reader, const QString& key)
{
    if (!reader.optionalString(key))
        return std::nullopt;
    return requiredEnum<E>(reader, key);
}

// A required string; one that is no raw value reads as `fallback`.
template<typename E>
E lenientEnum(const JsonReader& reader, const QString& key, E fallback)
{
    return fromRawValue<E>(reader.requiredString(key)).value_or(fallback);
}

// An optional string; absent, null or no raw value reads as `fallback`.
template<typename E>
E defaultedEnum(const JsonReader& reader, const QString& key, E fallback)
{
    const std::optional<QString> raw = reader.optionalString(key);
    return raw ? fromRawValue<E>(*raw).value_or(fallback) : fallback;
}

} // namespace ondrila
