#include "devserver/recognizer_choice.h"

namespace ondrila {
namespace {

const QString kModelMissing =
    QStringLiteral("PocketSphinx's US English model is not installed (Debian package pocketsphinx-en-us)");

RecognizerChoice script(const QString& why)
{
    return {.mode = RecognizerChoice::Mode::Script,
            .said = QStringLiteral("answering every transcription with the scripted transcript (%1)").arg(why),
            .error = {}};
}

RecognizerChoice failure(const QString& error)
{
    return {.mode = RecognizerChoice::Mode::Script, .said = {}, .error = error};
}

} // namespace

RecognizerChoice chooseRecognizer(const QString& asked, bool transcriptGiven, bool toneExpected, bool modelInstalled)
{
    if (asked == u"script")
        return script(QStringLiteral("--recognizer script"));
    if (!asked.isEmpty() && asked != u"pocketsphinx")
        return failure(QStringLiteral("invalid --recognizer \"%1\": expected pocketsphinx or script").arg(asked));
    if (asked.isEmpty() && transcriptGiven)
        return script(QStringLiteral("--transcript"));
    if (asked.isEmpty() && toneExpected)
        return script(QStringLiteral("--expect-tone"));
    if (transcriptGiven)
        return failure(QStringLiteral("--transcript scripts the answers of --recognizer script only"));
    if (!modelInstalled)
        return asked.isEmpty() ? script(kModelMissing) : failure(kModelMissing);
    return {.mode = RecognizerChoice::Mode::PocketSphinx,
            .said = QStringLiteral("transcribing English speech with PocketSphinx"),
            .error = {}};
}

} // namespace ondrila
