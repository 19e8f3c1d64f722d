#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace ondrila {

// A response that does not have the expected shape. The text names the field and the fault,
// never a value of the response: a body can hold secrets.
class JsonDecodingError : public std::runtime_error {
public:
    JsonDecodingError(const QString& field, const QString& fault);

    QString description() const { return QString::fromUtf8(what()); }
};

// A strict reader of one JSON object: a missing key or a value of the wrong type fails with
// JsonDecodingError. Optional fields read absent and null as nullopt; a defaulted field is an
// optional one with `.value_or(…)`. Keys the reader is not asked for are ignored.
class JsonReader {
public:
    // The whole body must be one JSON object.
    static JsonReader fromBytes(const QByteArray& body);
    // `path` names the object in error texts ("" for the top level).
    static JsonReader fromValue(const QJsonValue& value, const QString& path);

    QString requiredString(const QString& key) const;
    std::optional<QString> optionalString(const QString& key) const;

    // Integers must be integral and fit in 64 bits (1.0 is read as 1, 1.5 fails).
    qint64 requiredInteger(const QString& key) const;
    std::optional<qint64> optionalInteger(const QString& key) const;

    double requiredDouble(const QString& key) const;
    std::optional<double> optionalDouble(const QString& key) const;

    bool requiredBool(const QString& key) const;
    std::optional<bool> optionalBool(const QString& key) const;

    // Internet date-time with whole seconds and a zone: 2025-03-01T12:00:00Z, …T12:00:00+02:00.
    QDateTime requiredDate(const QString& key) const;
    std::optional<QDateTime> optionalDate(const QString& key) const;

    QStringList requiredStringArray(const QString& key) const;
    std::optional<QStringList> optionalStringArray(const QString& key) const;

    JsonReader requiredObject(const QString& key) const;
    std::optional<JsonReader> optionalObject(const QString& key) const;

    // The elements of the array under `key` that `decode(const JsonReader&)` reads without a
    // JsonDecodingError, in order; the others are left out. A missing, null or non-array value
    // fails. Every element is read as an object.
    template<typename F>
    auto lossyArray(const QString& key, F decode) const;

    const QJsonObject& object() const { return object_; }
    QString path(const QString& key) const;

private:
    JsonReader(QJsonObject object, QString path);

    // nullopt for absent or null.
    std::optional<QJsonValue> present(const QString& key) const;
    QJsonValue required(const QString& key) const;

    QJsonObject object_;
    QString path_;
};

// The date rule of requiredDate for a text read elsewhere; `field` names it in the error.
QDateTime parseInternetDate(const QString& text, const QString& field);
// The same form for encoding, in UTC: 2025-03-01T12:00:00Z.
QString formatInternetDate(const QDateTime& date);

template<typename F>
auto JsonReader::lossyArray(const QString& key, F decode) const
{
    using Element = std::decay_t<decltype(decode(std::declval<const JsonReader&>()))>;
    const QJsonValue value = required(key);
    if (!value.isArray())
        throw JsonDecodingError(path(key), QStringLiteral("expected an array"));
    const QJsonArray array = value.toArray();
    QList<Element> elements;
    elements.reserve(array.size());
    for (qsizetype index = 0; index < array.size(); ++index) {
        const QString elementPath = QStringLiteral("%1[%2]").arg(path(key)).arg(index);
        try {
            elements.append(decode(fromValue(array.at(index), elementPath)));
        } catch (const JsonDecodingError&) {
            // Left out: one bad element does not spoil the list.
        }
    }
    return elements;
}

} // namespace ondrila
