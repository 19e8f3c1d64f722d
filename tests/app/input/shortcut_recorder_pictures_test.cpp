// Pictures of the shortcut recorder at rest away from its default, recording, waiting for the
// keyboard another program holds, and after a key another chord has, in
// build/pictures/shortcut-recorder-*.png.

#include "app/input/shortcut_probe.h"
#include "app/input/shortcut_recorder.h"
#include "app/shell/app_environment.h"
#include "app/shell/app_settings.h"
#include "tests/app/shell/fake_app_platform.h"
#include "tests/ui/support/pictures.h"
#include "ui/design/ondrila_button.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using Chord = FnGestureRecognizer::Chord;

TEST(ShortcutRecorderPicturesTest, AtRestRecordingAndConflict)
{
    test::FakeAppPlatform fakes;
    AppEnvironment environment(test::FakeAppPlatform::config(), fakes.make());
    environment.start();
    ShortcutSet shortcuts = ShortcutSet::defaultSet();
    shortcuts.dictate = {*TriggerKey::fromKeyCode(96), std::nullopt}; // F5
    shortcuts.edit = {*TriggerKey::fromKeyCode(61), Shortcut::Addition::shift}; // Right Alt + Shift
    environment.settings().setShortcuts(shortcuts);
    environment.applyShortcuts();

    const auto control = [&](Chord chord) {
        return [&environment, chord] {
            auto* recorder = new ShortcutRecorder(chord, environment);
            recorder->setFixedWidth(420);
            return static_cast<QWidget*>(recorder);
        };
    };
    const auto record = [&](std::optional<quint16> key) {
        return [&environment, key](QWidget& content) {
            static_cast<ShortcutRecorder&>(content).changeButton()->click();
            if (key)
                environment.shortcutProbe().handle(HotkeyEvent::recorded(*key));
        };
    };
    const std::vector<test::Picture> pictures {
        {u"shortcut-recorder"_s, control(Chord::dictate)},
        {u"shortcut-recorder-caveat"_s, control(Chord::edit)},
        {u"shortcut-recorder-recording"_s, control(Chord::ask), record(std::nullopt)},
        {u"shortcut-recorder-conflict"_s, control(Chord::ask), record(96)},
        {u"shortcut-recorder-waiting"_s, control(Chord::ask),
         [&](QWidget& content) {
             fakes.keySource->setKeyboardHeldElsewhere(true);
             record(std::nullopt)(content);
             QCoreApplication::sendPostedEvents(&environment); // the tap's news of the keyboard
             QCoreApplication::sendPostedEvents(); // the control's layout for its new text
         }},
    };
    for (const test::Picture& picture : pictures) {
        SCOPED_TRACE(picture.component.toStdString());
        EXPECT_EQ(test::writePictures(picture).size(), 3u);
    }
}

} // namespace
} // namespace ondrila
