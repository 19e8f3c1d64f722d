#pragma once

#include <QString>

namespace ondrila {

// How the development server answers transcriptions, from its flags.
struct RecognizerChoice {
    enum class Mode { PocketSphinx, Script };

    Mode mode = Mode::Script;
    QString said{};  // what the server says about it once at start
    QString error{}; // set when the flags cannot be followed

    bool operator==(const RecognizerChoice&) const = default;
};

// `asked` is the value of --recognizer ("pocketsphinx" or "script"), empty when not given. Without
// it, PocketSphinx when its model is installed, unless --transcript scripts the answers or
// --expect-tone says that a marker tone, not speech, comes.
RecognizerChoice chooseRecognizer(const QString& asked, bool transcriptGiven, bool toneExpected, bool modelInstalled);

} // namespace ondrila
