#pragma once

#include "devserver/speech_recognizer.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>

namespace ondrila {

// A human voice saying "go forward ten meters", 2.8 s of 16 kHz mono 16-bit PCM, from Debian's
// pocketsphinx-testdata; empty when that is not installed.
inline QByteArray goForwardRecording()
{
    QFile file(QStringLiteral("/usr/share/pocketsphinx/test/data/goforward.raw"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// PocketSphinx with Debian's model and its usual limits, loaded once for the test process; null with
// the reason in `error` when it does not load.
inline SpeechRecognizer* sharedRecognizer(QString& error)
{
    static QString loadError;
    static const std::unique_ptr<SpeechRecognizer> recognizer = [] {
        std::unique_ptr<SpeechRecognizer> loading = SpeechRecognizer::load(SpeechRecognizer::debianModel(), {}, loadError);
        if (loading && !loading->waitUntilLoaded()) {
            loadError = QStringLiteral("PocketSphinx could not load its model");
            loading.reset();
        }
        return loading;
    }();
    error = loadError;
    return recognizer.get();
}

} // namespace ondrila
