#pragma once

#include <QString>
#include <QUrlQuery>

namespace ondrila {

// What one transcription answers: a transcript, or an error status instead.
struct TranscriptAnswer {
    int status = 0; // 0: the transcript below
    QString text{};
    QString cleanText{};

    bool operator==(const TranscriptAnswer&) const = default;
};

// What a transcription asks of the recogniser, from its query: whether its first language
// ("language", a comma-separated list) is English, or none is given; and whether its clean text
// must stay raw ("raw" is "1").
struct RecognitionAsk {
    bool english = true;
    QString firstLanguage{};
    bool raw = false;

    bool operator==(const RecognitionAsk&) const = default;
};

RecognitionAsk recognitionAsk(const QUrlQuery& query);

// The answer for what the recogniser heard: `hypothesis` as the text; as the clean text, the same
// with a capital first letter and a full stop, or the text itself when `raw`. No speech, no text.
TranscriptAnswer recognisedAnswer(const QString& hypothesis, bool raw);

} // namespace ondrila
