#include "app/settings/audio_settings.h"

#include "app/onboarding/microphone_probe.h"
#include "app/settings/audio_settings_texts.h"
#include "app/settings/microphone_choices.h"
#include "app/shell/app_environment.h"
#include "app/shell/app_settings.h"
#include "ui/design/action_theme.h"
#include "ui/design/ondrila_button.h"
#include "ui/design/pop_up_picker.h"
#include "ui/design/settings_row.h"
#include "ui/design/settings_section.h"
#include "ui/design/settings_toggle.h"
#include "ui/hud/waveform_view.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

namespace ondrila {

namespace {

WaveformView::Data meterData(const LevelHistory& levels)
{
    return {.levels = levels,
            .tint = ActionTheme::dictate.tint,
            .isActive = true,
            .height = AudioSettings::meterHeight,
            .barWidth = AudioSettings::meterBarWidth,
            .spacing = AudioSettings::meterBarSpacing};
}

} // namespace

AudioSettings::AudioSettings(AppEnvironment& environment, QWidget* parent)
    : AudioSettings(environment, std::make_unique<MicrophoneProbe>(environment.platform()), parent)
{
}

AudioSettings::AudioSettings(AppEnvironment& environment, std::unique_ptr<MicrophoneProbe> probe, QWidget* parent)
    : QWidget(parent)
    , m_environment(environment)
    , m_probe(std::move(probe))
{
    AppSettings& settings = environment.settings();
    m_picker = new PopUpPicker(AudioSettingsTexts::microphone(), [&settings](const QVariant& uid) {
        settings.setInputDeviceUID(uid.isNull() ? std::nullopt : std::optional(uid.toString()));
    });

    m_meter = new WaveformView(meterData(m_probe->levels()));
    m_meter->setFixedSize(std::max(meterWidth, int(std::ceil(WaveformView::naturalWidth(m_meter->data())))),
                          int(meterHeight));
    m_testButton = new OndrilaButton({.title = AudioSettingsTexts::testButton(false), .style = ButtonStyle::inset});
    connect(m_testButton, &QAbstractButton::clicked, this, &AudioSettings::toggleTest);
    auto* testControl = new QWidget;
    auto* testLayout = new QHBoxLayout(testControl);
    testLayout->setContentsMargins(0, 0, 0, 0);
    testLayout->setSpacing(testSpacing);
    testLayout->addWidget(m_meter);
    testLayout->addWidget(m_testButton);
    m_testRow = new SettingsRow({AudioSettingsTexts::testRow(), std::nullopt}, testControl);

    m_playSounds = new SettingsToggle(settings.playsSounds(), [&settings](bool on) { settings.setPlaysSounds(on); });
    connect(&settings, &AppSettings::playsSoundsChanged, m_playSounds,
            [this, &settings] { m_playSounds->setOn(settings.playsSounds()); });
    m_mute = new SettingsToggle(settings.mutesOtherAudio(), [&settings](bool on) { settings.setMutesOtherAudio(on); });
    connect(&settings, &AppSettings::mutesOtherAudioChanged, m_mute,
            [this, &settings] { m_mute->setOn(settings.mutesOtherAudio()); });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(sectionSpacing);
    column->addWidget(new SettingsSection(
        {.title = AudioSettingsTexts::microphoneSection()},
        {new SettingsRow({AudioSettingsTexts::microphone(), AudioSettingsTexts::microphoneDescription()}, m_picker), m_testRow}));
    column->addWidget(new SettingsSection(
        {.title = AudioSettingsTexts::soundsSection()},
        {new SettingsRow({AudioSettingsTexts::playSounds(), AudioSettingsTexts::playSoundsDescription()}, m_playSounds)}));
    column->addWidget(new SettingsSection(
        {.title = AudioSettingsTexts::whileYouSpeakSection()},
        {new SettingsRow({AudioSettingsTexts::muteOtherAudio(), AudioSettingsTexts::muteOtherAudioDescription()}, m_mute)}));

    connect(&settings, &AppSettings::inputDeviceUIDChanged, this, [this, &settings] {
        showChoices();
        restartTest(settings.inputDeviceUID());
    });
    connect(m_probe.get(), &MicrophoneProbe::changed, this, &AudioSettings::showTest);
    showChoices();
    showTest();
}

AudioSettings::~AudioSettings()
{
    stopWatchingDevices();
    stopTest();
}

void AudioSettings::toggleTest()
{
    if (m_probe->isRunning())
        m_probe->stop();
    else
        m_probe->start(m_environment.settings().inputDeviceUID());
}

void AudioSettings::restartTest(const std::optional<QString>& inputUID)
{
    if (!m_probe->isRunning())
        return;
    m_probe->stop();
    m_probe->start(inputUID);
}

void AudioSettings::stopTest()
{
    m_probe->stop();
}

void AudioSettings::watchDevices()
{
    stopWatchingDevices();
    m_deviceChanges.emplace(AudioDevices(*m_environment.platform().audioSources).changes());
    readDevices(); // after subscribing, so that no change is missed
    const QPointer<AudioSettings> self(this);
    m_devicesTask.start([self, changes = &*m_deviceChanges](std::stop_token stop) {
        return followDevices(self, changes, std::move(stop));
    });
}

void AudioSettings::stopWatchingDevices()
{
    m_devicesTask.cancel();
    m_deviceChanges.reset(); // its watch ends now, not when the task wakes to its stop
}

QCoro::Task<> AudioSettings::followDevices(QPointer<AudioSettings> page, AudioDeviceChanges* changes,
                                           std::stop_token stop)
{
    // The page drops `changes` only after asking this task to stop.
    while (true) {
        const std::optional<std::monostate> change = co_await changes->next(stop);
        if (!change || !page || stop.stop_requested())
            co_return;
        page->readDevices();
    }
}

void AudioSettings::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    watchDevices();
}

void AudioSettings::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    stopWatchingDevices();
    stopTest();
}

void AudioSettings::readDevices()
{
    const AudioDevices devices(*m_environment.platform().audioSources);
    m_inputs = devices.inputDevices();
    m_systemInput = devices.defaultInput();
    showChoices();
}

void AudioSettings::showChoices()
{
    MicrophoneChoices choices = MicrophoneChoices::of(m_inputs, m_systemInput, m_environment.settings().inputDeviceUID());
    // The sound server also tells of changes to a source's state, many while recording: the
    // menu is rebuilt only when what it lists changed.
    if (choices == m_choices)
        return;
    m_choices = choices;
    std::vector<PopUpPicker::Item> items;
    for (const MicrophoneChoices::Item& item : choices.items) {
        items.push_back({.title = item.title,
                         .tag = item.uid ? QVariant(*item.uid) : QVariant(),
                         .dividerAfter = !item.uid}); // after Automatic
    }
    m_picker->setItems(items, choices.selected);
}

void AudioSettings::showTest()
{
    const bool running = m_probe->isRunning();
    // Every reading of the meter comes here: the texts change only when they differ, so that
    // screen readers are not flooded with updates.
    const QString description = AudioSettingsTexts::testDescription(m_probe->failure(), running, m_probe->heardVoice());
    if (m_testRow->data().description != description)
        m_testRow->setData({AudioSettingsTexts::testRow(), description});
    m_meter->setVisible(running);
    m_meter->setData(meterData(m_probe->levels()));
    const QString title = AudioSettingsTexts::testButton(running);
    if (m_testButton->data().title != title) {
        m_testButton->setData({.title = title, .style = ButtonStyle::inset});
        m_testButton->setAccessibleName(title);
    }
}

} // namespace ondrila
