#include "app/onboarding/microphone_probe.h"

#include "app/shell/app_platform.h"
#include "core/audio/audio_capture_error.h"
#include "platform/audio/audio_input.h"

namespace ondrila {

MicrophoneProbe::MicrophoneProbe(std::unique_ptr<AudioInput> input, AudioSources& sources, SleepFunction sleep,
                                 QObject* parent)
    : QObject(parent)
    , m_capture(std::move(input), sources)
    , m_devices(sources)
    , m_sleep(std::move(sleep))
{
}

MicrophoneProbe::MicrophoneProbe(AppPlatform& platform, QObject* parent)
    : MicrophoneProbe(platform.makeAudioInput(), *platform.audioSources, platform.sleep, parent)
{
}

MicrophoneProbe::~MicrophoneProbe()
{
    stop();
}

void MicrophoneProbe::start(const std::optional<QString>& inputUID)
{
    if (m_running)
        return;
    setFailure(std::nullopt);
    m_inputUID = inputUID;
    m_capture.setPreferredInput(inputUID);
    refreshDeviceName();
    AudioCapture::Recording recording;
    try {
        recording = m_capture.startRecording();
    } catch (...) {
        setFailure(failureMessage(std::current_exception()));
        return;
    }
    m_running = true;
    m_audio = recording.audio;
    const QPointer<MicrophoneProbe> self(this);
    m_levelTask.start([self, levels = recording.levels](std::stop_token stop) { return showLevels(self, levels, stop); });
    m_audioTask.start([audio = recording.audio](std::stop_token stop) { return dropAudio(audio, stop); });
    m_nameTask.start([self, sleep = m_sleep](std::stop_token stop) { return followDeviceName(self, sleep, stop); });
    Q_EMIT changed();
}

void MicrophoneProbe::stop()
{
    m_capture.stopRecording();
    m_levelTask.cancel();
    m_audioTask.cancel();
    m_nameTask.cancel();
    m_audio.reset();
    const bool changes = m_running || m_meter.loudReadings > 0 || m_meter.levels != LevelHistory(ProbeMeter::shownLevels);
    m_running = false;
    m_meter = ProbeMeter();
    if (changes)
        Q_EMIT changed();
}

std::size_t MicrophoneProbe::pendingAudioChunks() const
{
    return m_audio ? m_audio->buffered() : 0;
}

QString MicrophoneProbe::failureMessage(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const AudioCaptureError& failure) {
        switch (failure.errorCase()) {
        case AudioCaptureError::Case::permissionDenied:
            return QStringLiteral("Ondrila isn't allowed to use the microphone.");
        case AudioCaptureError::Case::noInputDevice:
            return QStringLiteral("No microphone is connected.");
        case AudioCaptureError::Case::engine:
        case AudioCaptureError::Case::unsupportedFormat:
            break;
        }
    } catch (...) {
    }
    return QStringLiteral("The microphone couldn't start.");
}

QCoro::Task<> MicrophoneProbe::showLevels(QPointer<MicrophoneProbe> probe, std::shared_ptr<Channel<float>> levels,
                                          std::stop_token stop)
{
    while (const std::optional<float> level = co_await levels->next(stop)) {
        if (!probe)
            co_return;
        probe->m_meter.take(*level);
        Q_EMIT probe->changed();
    }
}

QCoro::Task<> MicrophoneProbe::dropAudio(std::shared_ptr<Channel<QByteArray>> audio, std::stop_token stop)
{
    while (const std::optional<QByteArray> chunk = co_await audio->next(stop)) {
    }
}

QCoro::Task<> MicrophoneProbe::followDeviceName(QPointer<MicrophoneProbe> probe, SleepFunction sleep,
                                                std::stop_token stop)
{
    while (true) {
        const bool slept = co_await sleep(nameRefreshInterval, stop);
        if (!probe)
            co_return;
        probe->refreshDeviceName(); // once more after a stop, as the device may have just changed
        if (!slept || stop.stop_requested())
            co_return;
    }
}

void MicrophoneProbe::refreshDeviceName()
{
    std::optional<QString> name;
    if (m_inputUID) {
        for (const InputDevice& device : m_devices.inputDevices()) {
            if (device.uid == *m_inputUID) {
                name = device.name;
                break;
            }
        }
    }
    if (!name) {
        if (const std::optional<InputDevice> fallback = m_devices.defaultInput())
            name = fallback->name;
    }
    if (name == m_deviceName)
        return;
    m_deviceName = std::move(name);
    Q_EMIT changed();
}

void MicrophoneProbe::setFailure(std::optional<QString> failure)
{
    if (failure == m_failure)
        return;
    m_failure = std::move(failure);
    Q_EMIT changed();
}

} // namespace ondrila
