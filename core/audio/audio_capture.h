#pragma once

#include "core/async/channel.h"
#include "core/audio/pcm_converter.h"
#include "platform/audio/audio_input.h"
#include "platform/audio/audio_sources.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

namespace ondrila {

// Records the chosen microphone as 16 kHz mono 16-bit PCM with a live level, one recording at a
// time. The operations block while the input starts or stops and may be called from any thread;
// the thread that made the capture needs an event loop: it runs the restart after the source of
// a live recording went away.
class AudioCapture {
public:
    using Permission = MicrophonePermission;

    // The hand-off of one recording. Both streams end together when the recording ends, the
    // audio stream first; neither ends with an error.
    struct Recording {
        // Non-empty chunks of signed 16-bit little-endian mono PCM at 16,000 frames per second,
        // one per captured buffer; buffered without bound.
        std::shared_ptr<Channel<QByteArray>> audio;
        // One level in 0...1 per captured buffer; a slow reader sees only the newest.
        std::shared_ptr<Channel<float>> levels;

        // Fresh streams for a recording that has not started yet.
        static Recording open();
        // Ends both streams, the audio stream first.
        void finish() const;
    };

    // A start asked for on one thread to run on another; taken where it is asked for.
    struct StartTicket {
        quint64 stopsBefore;
    };

    // `sources` must outlive the capture.
    AudioCapture(std::unique_ptr<AudioInput> input, AudioSources& sources);
    // Stops the input and ends a live recording's streams.
    ~AudioCapture();

    AudioCapture(const AudioCapture&) = delete;
    AudioCapture& operator=(const AudioCapture&) = delete;

    Permission permission() const;
    QCoro::Task<bool> requestPermission();

    // The source UID the next start records from; none for the default input.
    void setPreferredInput(const std::optional<QString>& uid);

    // Opens a new recording; a live one ends first (its streams finish). Throws
    // AudioCaptureError; the capture is then idle.
    Recording startRecording();
    StartTicket startTicket() const { return {m_stops.load()}; }
    // Records into `into` as startRecording() does, unless a stop was asked for after the ticket
    // was taken: then nothing starts, and false is returned. A failed start finishes `into`.
    bool startRecording(const Recording& into, StartTicket ticket);
    // Ends the live recording, if any, and any start whose ticket was taken before. Harmless when
    // nothing is recording.
    void stopRecording();

private:
    struct Tap {
        PCMConverter converter;
        Recording recording;
        quint64 stream; // which input stream feeds it
    };

    // Under m_control.
    void stopLocked(bool drain);
    QString selectInputSource();
    void installTap(const Recording& recording, const QString& sourceName);

    void handleBuffer(const PcmBuffer& buffer);
    void handleStreamEnded(quint64 stream);

    std::unique_ptr<AudioInput> m_input;
    AudioSources& m_sources;

    std::mutex m_control; // start, stop and restart of the input; m_preferredInputUID
    std::atomic<quint64> m_stops = 0; // counted before m_control is taken
    std::optional<QString> m_preferredInputUID;
    quint64 m_lastStream = 0;

    std::mutex m_tapMutex; // taken on the audio thread; never before m_control
    std::optional<Tap> m_tap;

    QObject m_ownThread; // receives the restarts; drops pending ones when the capture goes
};

} // namespace ondrila
