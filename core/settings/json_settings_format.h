#pragma once

#include <QSettings>

namespace ondrila {

// A QSettings format that stores one flat JSON object, so that booleans, integers, texts and
// lists of texts read back with the type they were written with (the INI format turns them all
// into text). Registered once per process.
QSettings::Format jsonSettingsFormat();

// The user's preferences: organisation "Ondrila", application "Ondrila", in the JSON format.
QSettings* openUserSettings(QObject* parent = nullptr);

} // namespace ondrila
