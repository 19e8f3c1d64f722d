#pragma once

#include "core/async/channel.h"
#include "core/audio/pcm_converter.h"
#include "platform/audio/audio_input.h"
#include "platform/audio/audio_sources.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <memory>
#include <mutex>
#include <optional>

namespace ondrila {

// Records the chosen microphone as 16 kHz mono 16-bit PCM with a live level, one recording at a
// time. A start blocks while the input starts and may be called from any thread. A stop never
// waits for a start or restart under way: it is left to the thread running that, which carries it
// out as soon as the input has answered. The thread that made the capture needs an event loop: it
// runs the restart after the source of a live recording went away.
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
    StartTicket startTicket() const;
    // Records into `into` as startRecording() does, unless a stop was asked for after the ticket
    // was taken: then false is returned and `into` is finished, at once or, for a stop asked while
    // the input was starting, once it has started. A failed start finishes `into`.
    bool startRecording(const Recording& into, StartTicket ticket);
    // Ends the live recording, if any, and any start whose ticket was taken before. Harmless when
    // nothing is recording. Returns at once while another thread starts or restarts the input.
    void stopRecording();

private:
    struct Tap {
        PCMConverter converter;
        Recording recording;
        quint64 stream; // which input stream feeds it
    };

    // What a thread asked for while another held m_control; its holder does it before letting go.
    struct Owed {
        bool stop = false;
        std::optional<quint64> restart; // the stream that ended
    };

    // Under m_control.
    void stopLocked(bool drain);
    void restartLocked(quint64 stream);
    // Does what was owed meanwhile, then unlocks m_control.
    void release(std::unique_lock<std::mutex>& control);
    QString selectInputSource(const std::optional<QString>& preferredUID);
    void installTap(const Recording& recording, const QString& sourceName);

    void handleBuffer(const PcmBuffer& buffer);
    void handleStreamEnded(quint64 stream);

    std::unique_ptr<AudioInput> m_input;
    AudioSources& m_sources;

    std::mutex m_control; // start, stop and restart of the input; held while the input answers
    quint64 m_lastStream = 0; // under m_control

    // Taken for a moment only, never while waiting for the input; m_control is taken before it,
    // or only tried while it is held.
    mutable std::mutex m_requests;
    quint64 m_stops = 0;
    Owed m_owed;
    std::optional<QString> m_preferredInputUID;

    std::mutex m_tapMutex; // taken on the audio thread; never before m_control
    std::optional<Tap> m_tap;

    QObject m_ownThread; // receives the restarts; drops pending ones when the capture goes
};

} // namespace ondrila
