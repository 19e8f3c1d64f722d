#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace ondrila {

// Recognises US English speech in 16 kHz mono 16-bit little-endian PCM with PocketSphinx. Each
// decoder works on a thread of its own and hears one utterance at a time, fed while its audio
// arrives; an utterance that finds every decoder busy waits in a bounded queue with its audio
// kept. Used from the thread that loaded it, where the hypotheses come back.
class SpeechRecognizer {
public:
    // Where the model's three parts are.
    struct Model {
        QString acousticModel; // a folder
        QString languageModel;
        QString dictionary;
    };

    struct Limits {
        int decoders = 1;
        int waiting = 8; // utterances that may wait for a decoder
    };

    class Utterance;
    // Defined in the source file.
    class Decoder;
    class Pool;

    // The US English model of Debian's pocketsphinx-en-us.
    static Model debianModel();
    static bool isInstalled(const Model& model);

    // Starts loading `limits.decoders` decoders, each on its own thread (about 1.5 s); utterances
    // that come before wait for it. Null with the reason in `error` when the model is not installed.
    static std::unique_ptr<SpeechRecognizer> load(const Model& model, Limits limits, QString& error);
    ~SpeechRecognizer();

    // Blocks until every decoder has loaded; false when one could not load the model.
    bool waitUntilLoaded();
    // Whether every decoder has finished loading, or failed to.
    bool isLoaded() const;

    // A new utterance; null when the queue of waiting ones is full.
    std::unique_ptr<Utterance> startUtterance();

private:
    explicit SpeechRecognizer(std::shared_ptr<Pool> pool);

    std::shared_ptr<Pool> m_pool;
};

// One utterance on its way through a decoder. Dropping it before its hypothesis arrives abandons
// it: the decoder is freed and nothing is handed on.
class SpeechRecognizer::Utterance {
public:
    // The hypothesis, or none when the decoder could not load the model.
    using Heard = std::function<void(const std::optional<QString>& hypothesis)>;

    explicit Utterance(std::shared_ptr<Pool> pool);
    ~Utterance();
    Utterance(const Utterance&) = delete;
    Utterance& operator=(const Utterance&) = delete;

    // More audio, in pieces of any size (a sample may be split between two).
    void feed(const QByteArray& pcm);
    // Ends the audio; `heard` later gets the words heard, in lower case and separated by single
    // spaces, or an empty text when there was no speech. Called once.
    void finish(Heard heard);

    // For the pool: a decoder is free for this utterance.
    void begin(Decoder* decoder);

private:
    void sendPending();
    void end();

    std::shared_ptr<Pool> m_pool;
    Decoder* m_decoder = nullptr; // from begin() until the end is handed to it
    QByteArray m_pending;         // audio not yet handed to a decoder
    std::shared_ptr<Heard> m_heard;
    bool m_finished = false;
};

} // namespace ondrila
