#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace ondrila {

// Writes `key` only when the value is set: a none value is left out, never written as null.
template<typename T>
void insertIfSet(QJsonObject& object, const QString& key, const std::optional<T>& value)
{
    if (value)
        object.insert(key, QJsonValue(*value));
}

} // namespace ondrila
