#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace ondrila {

// The preferences a session's capture and its flow work with, read fresh for each call.
struct SessionSettings {
    QStringList languages; // speech language codes
    bool raw = false;
    QString locale; // the language of the current locale, e.g. "en"
    std::optional<QString> inputDeviceUID; // none for the default input
    bool mutesOtherAudio = false;
};

} // namespace ondrila
