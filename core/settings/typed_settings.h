#pragma once

#include <QSettings>
#include <QStringList>

#include <optional>

// Typed readings of a settings store. A value of another type counts as absent.
namespace ondrila::typedSettings {

// A boolean, or a number read as true when it is not zero; false when absent.
bool boolValue(const QSettings& settings, const QString& key);
// Only a stored boolean.
std::optional<bool> storedBool(const QSettings& settings, const QString& key);
// Only a stored integer (not a fractional number, not a text).
std::optional<qint64> storedInteger(const QSettings& settings, const QString& key);
std::optional<QString> storedText(const QSettings& settings, const QString& key);
// Only a list whose every element is a text.
std::optional<QStringList> storedTextList(const QSettings& settings, const QString& key);

} // namespace ondrila::typedSettings
