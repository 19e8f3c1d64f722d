// Pictures of the Audio and History & privacy pages in the Settings sheet, light and dark, in
// build/pictures/settings/: Audio idle, testing and with its microphone unplugged; History
// signed in, and with the question before a shorter retention over it.

#include "app/settings/audio_settings.h"
#include "app/settings/history_settings.h"
#include "app/settings/settings_view.h"
#include "tests/app/settings/dev_server_settings_fixture.h"
#include "tests/app/settings/settings_fixture.h"
#include "tests/app/settings/settings_pictures.h"
#include "tests/support/pcm_signal.h"
#include "ui/design/ondrila_button.h"

#include <cmath>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

class AudioSettingsPicturesTest : public test::SettingsFixture {
protected:
    FakeAudioSources& sources() { return static_cast<FakeAudioSources&>(*environment.platform().audioSources); }
};

TEST_F(AudioSettingsPicturesTest, IdleTestingAndNotConnected)
{
    sources().sourceList = {{u"usb-mic"_s, u"USB Microphone"_s}, {u"built-in"_s, u"Built-in Audio"_s}};
    sources().defaultName = u"built-in"_s;
    EXPECT_TRUE(test::saveSettingsPictures(environment, u"audio"_s, SettingsPage::audio));
    EXPECT_TRUE(test::saveSettingsPictures(environment, u"audio-testing"_s, SettingsPage::audio, [this](SettingsView& view) {
        view.findChild<AudioSettings*>()->testButton()->click();
        for (int i = 0; i < 28; ++i) {
            fakes.madeAudioInput->deliver(tonePcm(100, 440, -12 + 12 * std::sin(i / 3.0)));
            QCoreApplication::processEvents();
        }
    }));

    environment.settings().setInputDeviceUID(u"headset"_s);
    EXPECT_TRUE(test::saveSettingsPictures(environment, u"audio-not-connected"_s, SettingsPage::audio));
}

class HistorySettingsPicturesTest : public test::DevServerSettingsFixture {};

TEST_F(HistorySettingsPicturesTest, SignedInAndAskingFirst)
{
    server.state().userData.historyRetention = u"year"_s;
    startGraph();
    ASSERT_TRUE(accountLoaded());
    EXPECT_TRUE(test::saveSettingsPictures(*environment, u"history"_s, SettingsPage::history));
    EXPECT_TRUE(test::saveSettingsPictures(*environment, u"history-shorter"_s, SettingsPage::history, [](SettingsView& view) {
        view.findChild<HistorySettings*>()->choose(HistoryRetention::month);
    }));
}

} // namespace
} // namespace ondrila
