#include "devserver/dev_transcriber.h"

#include <QDebug>

namespace ondrila {

DevTranscriber::DevTranscriber(SpeechRecognizer* recognizer, const QString& script, const QUrlQuery& query,
                               std::function<void()> gaveUp)
{
    if (!recognizer) {
        m_known = TranscriptAnswer{.status = 0, .text = script, .cleanText = script};
        return;
    }
    const RecognitionAsk ask = recognitionAsk(query);
    m_raw = ask.raw;
    if (!ask.english) {
        qInfo().noquote() << QStringLiteral("The recogniser hears English only; a transcription in \"%1\" gets an "
                                            "empty text.")
                                 .arg(ask.firstLanguage);
        m_known = TranscriptAnswer{};
        return;
    }
    m_utterance = recognizer->startUtterance([this, gaveUp = std::move(gaveUp)] {
        qWarning("No audio arrived for too long before the end; the transcription gets 408.");
        m_known = TranscriptAnswer{.status = 408};
        if (gaveUp)
            gaveUp();
    });
    if (!m_utterance) {
        qWarning("Every speech decoder is busy and the queue is full; the transcription gets 502.");
        m_known = TranscriptAnswer{.status = 502};
    }
}

void DevTranscriber::feed(const QByteArray& pcm)
{
    if (m_utterance)
        m_utterance->feed(pcm);
}

void DevTranscriber::finish(Done done)
{
    if (m_known) {
        done(*m_known);
        return;
    }
    m_utterance->finish([raw = m_raw, done = std::move(done)](const std::optional<QString>& hypothesis) {
        done(hypothesis ? recognisedAnswer(*hypothesis, raw) : TranscriptAnswer{.status = 502});
    });
}

} // namespace ondrila
