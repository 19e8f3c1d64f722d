#pragma once

#include "devserver/speech_recognizer.h"
#include "devserver/transcript_answer.h"

#include <QByteArray>
#include <QUrlQuery>

#include <functional>
#include <memory>
#include <optional>

namespace ondrila {

// Works out one transcription's answer while its audio arrives: the server's scripted
// transcript, or what the recogniser hears. The recogniser hears English only; a transcription
// whose first language is another gets an empty text, and one that finds the recogniser's queue
// full, or its model unloadable, gets 502. One whose audio the recogniser gave up on, for none
// arriving for too long before its end, gets 408.
class DevTranscriber {
public:
    using Done = std::function<void(const TranscriptAnswer&)>;

    // Answers `script` when `recognizer` is null. `gaveUp` tells the transport that the recogniser
    // gave up on the audio; the answer is then 408.
    DevTranscriber(SpeechRecognizer* recognizer, const QString& script, const QUrlQuery& query,
                   std::function<void()> gaveUp);

    void feed(const QByteArray& pcm);
    // Ends the audio. `done` gets the answer: at once when there is nothing to hear, else once the
    // recogniser has heard it all; never after the transcriber is gone.
    void finish(Done done);

private:
    std::optional<TranscriptAnswer> m_known; // the answer, when it needs no hearing
    std::unique_ptr<SpeechRecognizer::Utterance> m_utterance;
    bool m_raw = false;
};

} // namespace ondrila
