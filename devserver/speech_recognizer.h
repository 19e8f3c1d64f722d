#pragma once

#include <QByteArray>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace ondrila {

// Recognises US English speech in 16 kHz mono 16-bit little-endian PCM with PocketSphinx. Each
// utterance is decoded on a decoder of its own, fed while its audio arrives; decoders work on
// threads of their own, are loaded as utterances need them up to a limit and then reused. An
// utterance that finds the limit reached waits in a bounded queue with its audio kept, and one
// that hears nothing for a while is given up. Used from the thread that loaded it, where the
// hypotheses come back.
class SpeechRecognizer {
public:
    // Where the model's three parts are.
    struct Model {
        QString acousticModel; // a folder
        QString languageModel;
        QString dictionary;
    };

    struct Limits {
        // Decoders at most; each holds its own copy of the model, about 100 MB with the US
        // English one.
        int decoders = 4;
        int waiting = 8; // utterances that may wait for a decoder
        // An utterance whose audio stops arriving before its end for this long is given up: it
        // leaves its decoder or its place in the queue.
        std::chrono::milliseconds idleUtterance {30'000};
    };

    class Utterance;
    // Defined in the source file.
    class Decoder;
    class Pool;

    // The US English model of Debian's pocketsphinx-en-us.
    static Model debianModel();
    static bool isInstalled(const Model& model);

    // Starts loading the first decoder on its own thread (about 1.5 s); utterances that come before
    // wait for it. Null with the reason in `error` when the model is not installed.
    static std::unique_ptr<SpeechRecognizer> load(const Model& model, Limits limits, QString& error);
    ~SpeechRecognizer();

    // Blocks until every decoder started so far has loaded; false when one could not load the model.
    bool waitUntilLoaded();
    // Whether every decoder started so far has finished loading, or failed to.
    bool isLoaded() const;

    // A new utterance; null when every decoder is busy and the queue of waiting ones is full.
    // `gaveUp` is called when the utterance is given up for hearing nothing; its owner then only
    // drops it.
    std::unique_ptr<Utterance> startUtterance(std::function<void()> gaveUp = {});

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

    Utterance(std::shared_ptr<Pool> pool, std::function<void()> gaveUp);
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
    void giveUp();

    std::shared_ptr<Pool> m_pool;
    std::function<void()> m_gaveUp;
    QTimer m_idle;                // runs until the audio ends
    Decoder* m_decoder = nullptr; // from begin() until the end is handed to it
    QByteArray m_pending;         // audio not yet handed to a decoder
    std::shared_ptr<Heard> m_heard;
    bool m_finished = false;      // ended, or given up
};

} // namespace ondrila
