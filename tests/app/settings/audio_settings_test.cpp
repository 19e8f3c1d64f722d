#include "app/onboarding/microphone_probe.h"
#include "app/settings/audio_settings.h"
#include "app/settings/microphone_choices.h"
#include "app/settings/settings_view.h"
#include "tests/app/settings/settings_fixture.h"
#include "tests/support/pcm_signal.h"
#include "ui/design/ondrila_button.h"
#include "ui/design/pop_up_picker.h"
#include "ui/design/settings_row.h"
#include "ui/design/settings_toggle.h"
#include "ui/hud/waveform_view.h"

#include <QPointer>
#include <QTest>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using Item = MicrophoneChoices::Item;

TEST(MicrophoneChoicesTest, AutomaticTheDevicesAndASavedDeviceThatIsGone)
{
    const InputDevice usb {u"usb-mic"_s, u"USB Microphone"_s};
    const InputDevice builtIn {u"built-in"_s, u"Built-in Audio"_s};
    struct Row {
        const char* name;
        std::vector<InputDevice> inputs;
        std::optional<InputDevice> systemInput;
        std::optional<QString> saved;
        std::vector<Item> items;
        int selected;
    };
    for (const Row& row : std::vector<Row> {
             {"automatic names the default input", {usb, builtIn}, builtIn, std::nullopt,
              {{u"Automatic (Built-in Audio)"_s, std::nullopt}, {u"USB Microphone"_s, u"usb-mic"_s},
               {u"Built-in Audio"_s, u"built-in"_s}},
              0},
             {"a connected choice is selected", {usb, builtIn}, builtIn, u"usb-mic"_s,
              {{u"Automatic (Built-in Audio)"_s, std::nullopt}, {u"USB Microphone"_s, u"usb-mic"_s},
               {u"Built-in Audio"_s, u"built-in"_s}},
              1},
             {"a choice that is not connected stays", {builtIn}, builtIn, u"usb-mic"_s,
              {{u"Automatic (Built-in Audio)"_s, std::nullopt}, {u"Built-in Audio"_s, u"built-in"_s},
               {u"Not connected. Using Automatic"_s, u"usb-mic"_s}},
              2},
             {"nothing at all", {}, std::nullopt, std::nullopt, {{u"Automatic"_s, std::nullopt}}, 0},
             {"nothing but the old choice", {}, std::nullopt, u"usb-mic"_s,
              {{u"Automatic"_s, std::nullopt}, {u"Not connected. Using Automatic"_s, u"usb-mic"_s}}, 1},
             {"a UID must match exactly", {usb}, usb, u"USB-MIC"_s,
              {{u"Automatic (USB Microphone)"_s, std::nullopt}, {u"USB Microphone"_s, u"usb-mic"_s},
               {u"Not connected. Using Automatic"_s, u"USB-MIC"_s}},
              2},
         }) {
        SCOPED_TRACE(row.name);
        const MicrophoneChoices choices = MicrophoneChoices::of(row.inputs, row.systemInput, row.saved);
        EXPECT_EQ(choices.items, row.items);
        EXPECT_EQ(choices.selected, row.selected);
    }
}

// The page on the fake platform: a USB microphone and the built-in one, the default.
class AudioSettingsTest : public test::SettingsFixture {
protected:
    AudioSettingsTest()
    {
        sources().sourceList = {{u"usb-mic"_s, u"USB Microphone"_s}, {u"built-in"_s, u"Built-in Audio"_s}};
        sources().defaultName = u"built-in"_s;
    }

    FakeAudioSources& sources() { return static_cast<FakeAudioSources&>(*environment.platform().audioSources); }
    FakeAudioInput& input() { return *fakes.madeAudioInput; }

    // The page on screen, its device list read.
    std::unique_ptr<AudioSettings> showPage()
    {
        auto page = std::make_unique<AudioSettings>(environment);
        page->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !page->inputs().empty(); }, 2000));
        return page;
    }

    // Plugs or unplugs devices, as the sound server would tell.
    void changeSources(std::vector<AudioSourceInfo> list, std::optional<QString> defaultName)
    {
        sources().sourceList = std::move(list);
        sources().defaultName = std::move(defaultName);
        sources().notifyChange();
    }

    static QString description(const AudioSettings& page)
    {
        return page.testRow()->data().description.value_or(QString());
    }

    void speak(int loudChunks)
    {
        for (int i = 0; i < loudChunks; ++i) {
            input().deliver(tonePcm(100, 440, 0)); // full scale
            QCoreApplication::processEvents();
        }
    }
};

TEST_F(AudioSettingsTest, ThePickerFollowsDevicesComingAndGoingAndKeepsTheChoice)
{
    environment.settings().setInputDeviceUID(u"usb-mic"_s);
    const std::unique_ptr<AudioSettings> page = showPage();
    PopUpPicker* picker = page->microphonePicker();
    EXPECT_EQ(picker->titles(), (QStringList {u"Automatic (Built-in Audio)"_s, u"USB Microphone"_s, u"Built-in Audio"_s}));
    EXPECT_EQ(picker->selectedTitle(), u"USB Microphone"_s);

    changeSources({{u"built-in"_s, u"Built-in Audio"_s}}, u"built-in"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return picker->selectedTitle() == u"Not connected. Using Automatic"_s; }, 2000))
        << picker->selectedTitle().toStdString();
    EXPECT_EQ(environment.settings().inputDeviceUID(), u"usb-mic"_s);

    changeSources({}, std::nullopt);
    ASSERT_TRUE(QTest::qWaitFor([&] { return picker->titles().front() == u"Automatic"_s; }, 2000));
    EXPECT_EQ(picker->titles(), (QStringList {u"Automatic"_s, u"Not connected. Using Automatic"_s}));

    changeSources({{u"usb-mic"_s, u"USB Microphone"_s}}, u"usb-mic"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return picker->selectedTitle() == u"USB Microphone"_s; }, 2000));
    EXPECT_EQ(picker->itemText(0), u"Automatic (USB Microphone)"_s);
}

TEST_F(AudioSettingsTest, ChoosingAutomaticRemovesThePreference)
{
    environment.settings().setInputDeviceUID(u"usb-mic"_s);
    const std::unique_ptr<AudioSettings> page = showPage();
    PopUpPicker* picker = page->microphonePicker();
    picker->setFocus();
    QTest::keyClick(picker, Qt::Key_Up); // from the USB microphone to Automatic, as a closed menu does
    EXPECT_EQ(picker->selectedTitle(), u"Automatic (Built-in Audio)"_s);
    EXPECT_EQ(environment.settings().inputDeviceUID(), std::nullopt);
    EXPECT_FALSE(environment.platform().defaults->contains(u"inputDeviceUID"_s));

    QTest::keyClick(picker, Qt::Key_Down); // past the divider
    EXPECT_EQ(environment.settings().inputDeviceUID(), u"usb-mic"_s);
    EXPECT_EQ(environment.platform().defaults->value(u"inputDeviceUID"_s).toString(), u"usb-mic"_s);
}

TEST_F(AudioSettingsTest, TheTestHearsTheVoiceAndStartsOverOnAnotherDevice)
{
    const std::unique_ptr<AudioSettings> page = showPage();
    EXPECT_EQ(description(*page), u"See the bars move as you talk. Nothing is recorded."_s);
    EXPECT_FALSE(page->meter()->isVisible());
    EXPECT_EQ(page->testButton()->data().title, u"Test"_s);

    page->testButton()->click();
    ASSERT_TRUE(page->probe().isRunning());
    EXPECT_EQ(input().startedSources, QStringList {QString()}) << "the default input";
    EXPECT_EQ(description(*page), u"Talk normally for a few seconds."_s);
    EXPECT_TRUE(page->meter()->isVisible());
    EXPECT_EQ(page->testButton()->data().title, u"Stop"_s);
    EXPECT_EQ(page->testButton()->accessibleName(), u"Stop"_s);
    speak(4);
    EXPECT_TRUE(QTest::qWaitFor([&] { return description(*page) == u"We can hear you."_s; }, 2000))
        << description(*page).toStdString();
    EXPECT_GT(page->meter()->data().levels.levels.back(), 0.5f);

    // A device change alone neither stops the test nor touches the choice.
    changeSources({{u"built-in"_s, u"Built-in Audio"_s}}, u"built-in"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->inputs().size() == 1; }, 2000));
    EXPECT_TRUE(page->probe().isRunning());
    EXPECT_EQ(description(*page), u"We can hear you."_s);
    EXPECT_EQ(environment.settings().inputDeviceUID(), std::nullopt);

    environment.settings().setInputDeviceUID(u"built-in"_s); // from anywhere
    EXPECT_TRUE(page->probe().isRunning());
    EXPECT_EQ(input().startedSources.back(), u"built-in"_s);
    EXPECT_EQ(description(*page), u"Talk normally for a few seconds."_s);
    EXPECT_EQ(page->meter()->data().levels, LevelHistory(28));

    page->testButton()->click();
    EXPECT_FALSE(page->probe().isRunning());
    EXPECT_FALSE(input().isRunning());
    EXPECT_EQ(description(*page), u"See the bars move as you talk. Nothing is recorded."_s);
    const qsizetype starts = input().startedSources.size();
    environment.settings().setInputDeviceUID(u"usb-mic"_s);
    EXPECT_FALSE(page->probe().isRunning()) << "a choice while idle starts no test";
    EXPECT_EQ(input().startedSources.size(), starts);
}

TEST_F(AudioSettingsTest, AFailedStartSaysWhyUntilAStartSucceeds)
{
    const std::unique_ptr<AudioSettings> page = showPage();
    input().startFailure = u"busy"_s;
    page->testButton()->click();
    EXPECT_FALSE(page->probe().isRunning());
    EXPECT_EQ(description(*page), u"The microphone couldn't start."_s);
    EXPECT_EQ(page->testButton()->data().title, u"Test"_s);

    input().startFailure.reset();
    page->testButton()->click();
    EXPECT_TRUE(page->probe().isRunning());
    EXPECT_EQ(description(*page), u"Talk normally for a few seconds."_s);
}

TEST_F(AudioSettingsTest, LeavingThePageStopsTheTestAndComingBackStartsIdle)
{
    const std::size_t watchers = sources().watcherCount();
    environment.setSettingsPage(SettingsPage::audio);
    SettingsView view(environment);
    view.show();
    QPointer<AudioSettings> page = view.findChild<AudioSettings*>();
    ASSERT_NE(page, nullptr);
    page->testButton()->click();
    FakeAudioInput& recording = input();
    ASSERT_TRUE(recording.isRunning());
    EXPECT_EQ(sources().watcherCount(), watchers + 1);

    environment.setSettingsPage(SettingsPage::general);
    EXPECT_FALSE(recording.isRunning());
    EXPECT_EQ(sources().watcherCount(), watchers) << "still watching the devices";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page; }, 2000)) << "the old page stays";

    environment.setSettingsPage(SettingsPage::audio);
    page = view.findChild<AudioSettings*>();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->probe().isRunning());
    EXPECT_EQ(page->testButton()->data().title, u"Test"_s);
    EXPECT_EQ(description(*page), u"See the bars move as you talk. Nothing is recorded."_s);

    page->testButton()->click();
    ASSERT_TRUE(input().isRunning());
    view.hide(); // the sheet closes
    EXPECT_FALSE(input().isRunning());
}

TEST_F(AudioSettingsTest, TheSwitchesAreThePreferences)
{
    const std::unique_ptr<AudioSettings> page = showPage();
    EXPECT_TRUE(page->playSoundsToggle()->isOn());
    EXPECT_TRUE(page->muteToggle()->isOn());
    page->playSoundsToggle()->click();
    page->muteToggle()->click();
    EXPECT_FALSE(environment.settings().playsSounds());
    EXPECT_FALSE(environment.settings().mutesOtherAudio());
    environment.settings().setPlaysSounds(true);
    EXPECT_TRUE(page->playSoundsToggle()->isOn());
}

} // namespace
} // namespace ondrila
