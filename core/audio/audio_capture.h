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
// time. The operations block while the input starts or stops; call them from one thread with an
// event loop (the one that made the capture), which also runs the restart after the source of a
// live recording went away.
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
    // Ends the live recording, if any. Harmless when nothing is recording.
    void stopRecording();

private:
    struct Streams {
        std::shared_ptr<Channel<QByteArray>> audio;
        std::shared_ptr<Channel<float>> levels;

        void finish() const;
    };

    struct Tap {
        PCMConverter converter;
        Streams recording;
        quint64 stream; // which input stream feeds it
    };

    // Under m_control.
    void stopLocked(bool drain);
    QString selectInputSource();
    void installTap(const Streams& recording, const QString& sourceName);

    void handleBuffer(const PcmBuffer& buffer);
    void handleStreamEnded(quint64 stream);

    std::unique_ptr<AudioInput> m_input;
    AudioSources& m_sources;

    std::mutex m_control; // start, stop and restart of the input; m_preferredInputUID
    std::optional<QString> m_preferredInputUID;
    quint64 m_lastStream = 0;

    std::mutex m_tapMutex; // taken on the audio thread; never before m_control
    std::optional<Tap> m_tap;

    QObject m_ownThread; // receives the restarts; drops pending ones when the capture goes
};

} // namespace ondrila
