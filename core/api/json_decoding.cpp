#include "core/api/json_decoding.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>

#include <cmath>

namespace ondrila {
namespace {

QString message(const QString& field, const QString& fault)
{
    return field.isEmpty() ? fault : QStringLiteral("%1: %2").arg(field, fault);
}

} // namespace

JsonDecodingError::JsonDecodingError(const QString& field, const QString& fault)
    : std::runtime_error(message(field, fault).toStdString())
{
}

JsonReader::JsonReader(QJsonObject object, QString path)
    : object_(std::move(object))
    , path_(std::move(path))
{
}

JsonReader JsonReader::fromBytes(const QByteArray& body)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        throw JsonDecodingError({}, QStringLiteral("not valid JSON (offset %1)").arg(parseError.offset));
    if (!document.isObject())
        throw JsonDecodingError({}, QStringLiteral("expected an object"));
    return JsonReader(document.object(), {});
}

JsonReader JsonReader::fromValue(const QJsonValue& value, const QString& path)
{
    if (!value.isObject())
        throw JsonDecodingError(path, QStringLiteral("expected an object"));
    return JsonReader(value.toObject(), path);
}

QString JsonReader::path(const QString& key) const
{
    return path_.isEmpty() ? key : path_ + u'.' + key;
}

std::optional<QJsonValue> JsonReader::present(const QString& key) const
{
    const QJsonValue value = object_.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    return value;
}

QJsonValue JsonReader::required(const QString& key) const
{
    const QJsonValue value = object_.value(key);
    if (value.isUndefined())
        throw JsonDecodingError(path(key), QStringLiteral("missing"));
    if (value.isNull())
        throw JsonDecodingError(path(key), QStringLiteral("null where a value is required"));
    return value;
}

QString JsonReader::requiredString(const QString& key) const
{
    const QJsonValue value = required(key);
    if (!value.isString())
        throw JsonDecodingError(path(key), QStringLiteral("expected a string"));
    return value.toString();
}

std::optional<QString> JsonReader::optionalString(const QString& key) const
{
    if (!present(key))
        return std::nullopt;
    return requiredString(key);
}

qint64 JsonReader::requiredInteger(const QString& key) const
{
    const QJsonValue value = required(key);
    const double number = value.toDouble();
    if (!value.isDouble() || !std::isfinite(number) || std::trunc(number) != number)
        throw JsonDecodingError(path(key), QStringLiteral("expected an integer"));
    const qint64 integer = value.toInteger();
    if (static_cast<double>(integer) != number)
        throw JsonDecodingError(path(key), QStringLiteral("integer out of range"));
    return integer;
}

std::optional<qint64> JsonReader::optionalInteger(const QString& key) const
{
    if (!present(key))
        return std::nullopt;
    return requiredInteger(key);
}

double JsonReader::requiredDouble(const QString& key) const
{
    const QJsonValue value = required(key);
    if (!value.isDouble())
        throw JsonDecodingError(path(key), QStringLiteral("expected a number"));
    return value.toDouble();
}

std::optional<double> JsonReader::optionalDouble(const QString& key) const
{
    if (!present(key))
        return std::nullopt;
    return requiredDouble(key);
}

bool JsonReader::requiredBool(const QString& key) const
{
    const QJsonValue value = required(key);
    if (!value.isBool())
        throw JsonDecodingError(path(key), QStringLiteral("expected a boolean"));
    return value.toBool();
}

std::optional<bool> JsonReader::optionalBool(const QString& key) const
{
    if (!present(key))
        return std::nullopt;
    return requiredBool(key);
}

QDateTime JsonReader::requiredDate(const QString& key) const
{
    return parseInternetDate(requiredString(key), path(key));
}

std::optional<QDateTime> JsonReader::optionalDate(const QString& key) const
{
    if (!present(key))
        return std::nullopt;
    return requiredDate(key);
}

QStringList JsonReader::requiredStringArray(const QString& key) const
{
    const QJsonValue value = required(key);
    if (!value.isArray())
        throw JsonDecodingError(path(key), QStringLiteral("expected an array"));
    QStringList strings;
    const QJsonArray array = value.toArray();
    for (qsizetype index = 0; index < array.size(); ++index) {
        if (!array.at(index).isString())
            throw JsonDecodingError(QStringLiteral("%1[%2]").arg(path(key)).arg(index),
                                    QStringLiteral("expected a string"));
        strings.append(array.at(index).toString());
    }
    return strings;
}

std::optional<QStringList> JsonReader::optionalStringArray(const QString& key) const
{
    if (!present(key))
        return std::nullopt;
    return requiredStringArray(key);
}

JsonReader JsonReader::requiredObject(const QString& key) const
{
    return fromValue(required(key), path(key));
}

std::optional<JsonReader> JsonReader::optionalObject(const QString& key) const
{
    if (!present(key))
        return std::nullopt;
    return requiredObject(key);
}

QDateTime parseInternetDate(const QString& text, const QString& field)
{
    static const QRegularExpression form(QStringLiteral(
        R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}(Z|[+-]\d{2}:\d{2})$)"));
    QDateTime date;
    if (form.match(text).hasMatch())
        date = QDateTime::fromString(text, Qt::ISODate);
    if (!date.isValid())
        throw JsonDecodingError(field, QStringLiteral("expected a date-time with a zone"));
    return date;
}

QString formatInternetDate(const QDateTime& date)
{
    return date.toUTC().toString(Qt::ISODate);
}

} // namespace ondrila
