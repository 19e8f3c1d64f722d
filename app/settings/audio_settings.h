#pragma once

#include "core/async/job.h"
#include "core/audio/audio_devices.h"
#include "app/settings/microphone_choices.h"
#include "core/audio/input_device.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

namespace ondrila {

class AppEnvironment;
class MicrophoneProbe;
class OndrilaButton;
class PopUpPicker;
class SettingsRow;
class SettingsToggle;
class WaveformView;

// The Audio page: the microphone to record from (Automatic follows the default input) with a
// live test on a probe of the page's own, the start and stop sounds, and muting other audio
// while listening. While it shows it follows the devices coming and going; leaving it stops the
// test.
class AudioSettings : public QWidget {
    Q_OBJECT

public:
    static constexpr int sectionSpacing = 36; // as the page title above
    static constexpr int testSpacing = 12;
    static constexpr int meterWidth = 112; // wider when the bars need it, so none is cut
    static constexpr qreal meterHeight = 24;
    static constexpr qreal meterBarWidth = 3;
    static constexpr qreal meterBarSpacing = 2;

    // The page's probe records through a new input of the platform's.
    explicit AudioSettings(AppEnvironment& environment, QWidget* parent = nullptr);
    AudioSettings(AppEnvironment& environment, std::unique_ptr<MicrophoneProbe> probe, QWidget* parent = nullptr);
    ~AudioSettings() override;

    // Starts the test on the chosen microphone, or stops it.
    void toggleTest();
    // While the test runs, starts it again on this microphone (none: the default input).
    void restartTest(const std::optional<QString>& inputUID);
    void stopTest();
    // Reads the devices now and again on every change, until the page goes.
    void watchDevices();

    MicrophoneProbe& probe() const { return *m_probe; }
    const std::vector<InputDevice>& inputs() const { return m_inputs; }
    const std::optional<InputDevice>& systemInput() const { return m_systemInput; }
    PopUpPicker* microphonePicker() const { return m_picker; }
    SettingsRow* testRow() const { return m_testRow; }
    WaveformView* meter() const { return m_meter; }
    OndrilaButton* testButton() const { return m_testButton; }
    SettingsToggle* playSoundsToggle() const { return m_playSounds; }
    SettingsToggle* muteToggle() const { return m_mute; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    static QCoro::Task<> followDevices(QPointer<AudioSettings> page, AudioDeviceChanges* changes, std::stop_token stop);

    void stopWatchingDevices();
    void readDevices();
    void showChoices();
    void showTest();

    AppEnvironment& m_environment;
    std::unique_ptr<MicrophoneProbe> m_probe;
    std::vector<InputDevice> m_inputs;
    std::optional<InputDevice> m_systemInput;
    std::optional<MicrophoneChoices> m_choices; // shown in the picker
    PopUpPicker* m_picker;
    SettingsRow* m_testRow;
    WaveformView* m_meter;
    OndrilaButton* m_testButton;
    SettingsToggle* m_playSounds;
    SettingsToggle* m_mute;
    std::optional<AudioDeviceChanges> m_deviceChanges; // while the page shows
    Job<> m_devicesTask;
};

} // namespace ondrila
