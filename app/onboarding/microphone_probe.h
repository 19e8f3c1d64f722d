#pragma once

#include "app/onboarding/probe_meter.h"
#include "core/async/job.h"
#include "core/async/sleep.h"
#include "core/audio/audio_capture.h"
#include "core/audio/audio_devices.h"

#include <QObject>
#include <QPointer>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>

namespace ondrila {

struct AppPlatform;

// The live microphone test of the onboarding and the audio settings: records the chosen
// microphone through a capture of its own (never the voice sessions'), shows its latest levels,
// tells when a voice came through and names the device. The audio is dropped as it arrives.
// Its owner starts it while its view shows and stops it when the view goes. Main thread only.
class MicrophoneProbe : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::seconds nameRefreshInterval {2};

    MicrophoneProbe(std::unique_ptr<AudioInput> input, AudioSources& sources, SleepFunction sleep,
                    QObject* parent = nullptr);
    // A probe on a new input of the platform's.
    explicit MicrophoneProbe(AppPlatform& platform, QObject* parent = nullptr);
    ~MicrophoneProbe() override;

    // Records `inputUID` (none: the default input). Does nothing while running; a failed start
    // sets `failure` and leaves the probe idle.
    void start(const std::optional<QString>& inputUID);
    // Ends the recording and empties the meter; the failure and the device name stay.
    void stop();

    const LevelHistory& levels() const { return m_meter.levels; }
    bool heardVoice() const { return m_meter.heardVoice(); }
    const std::optional<QString>& deviceName() const { return m_deviceName; }
    const std::optional<QString>& failure() const { return m_failure; }
    bool isRunning() const { return m_running; }
    // Captured audio chunks not dropped yet; stays near zero while the probe keeps up.
    std::size_t pendingAudioChunks() const;

    // The user's words for a failed start.
    static QString failureMessage(std::exception_ptr error);

Q_SIGNALS:
    // Any of levels, heardVoice, deviceName, failure or isRunning changed.
    void changed();

private:
    static QCoro::Task<> showLevels(QPointer<MicrophoneProbe> probe, std::shared_ptr<Channel<float>> levels,
                                    std::stop_token stop);
    static QCoro::Task<> dropAudio(std::shared_ptr<Channel<QByteArray>> audio, std::stop_token stop);
    static QCoro::Task<> followDeviceName(QPointer<MicrophoneProbe> probe, SleepFunction sleep, std::stop_token stop);

    void refreshDeviceName();
    void setFailure(std::optional<QString> failure);

    AudioCapture m_capture;
    AudioDevices m_devices;
    SleepFunction m_sleep;
    ProbeMeter m_meter;
    std::optional<QString> m_deviceName;
    std::optional<QString> m_failure;
    std::optional<QString> m_inputUID;
    bool m_running = false;
    std::shared_ptr<Channel<QByteArray>> m_audio;
    Job<> m_levelTask;
    Job<> m_audioTask;
    Job<> m_nameTask;
};

} // namespace ondrila
