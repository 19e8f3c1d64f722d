#include "app/input/shortcut_recorder.h"

#include "app/input/hotkey_monitor.h"
#include "app/input/shortcut_probe.h"
#include "app/input/shortcut_recorder_texts.h"
#include "app/shell/app_environment.h"
#include "app/shell/app_settings.h"
#include "tests/app/input/key_codes.h"
#include "tests/app/shell/fake_app_platform.h"
#include "ui/design/key_cap.h"
#include "ui/design/key_combo.h"
#include "ui/design/ondrila_button.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/text_label.h"

#include <QTest>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using Chord = FnGestureRecognizer::Chord;

using namespace test::keys;
using test::labels;
using test::shortcut;

// The program's graph on fake platform services, started, so that the tap's events reach the
// probe through the session's event loop as they do in the program.
class ShortcutRecorderTest : public testing::Test {
protected:
    ShortcutRecorderTest()
        : environment(test::FakeAppPlatform::config(), fakes.make())
    {
    }

    void start()
    {
        environment.start();
        ASSERT_TRUE(environment.hotkeysRunning());
    }

    bool tapRecords() const { return fakes.keySource->grabs.everyKey; }

    // A key pressed and released on the fake keyboard; waits until the recorder has seen it.
    void tap(quint16 keyCode)
    {
        int seen = 0;
        const auto counter = QObject::connect(&recorder().recorder(), &KeyRecorder::messageChanged, [&] { ++seen; });
        const auto counter2 = QObject::connect(&recorder().recorder(), &KeyRecorder::isRecordingChanged, [&] { ++seen; });
        const QString before = stored(m_chord);
        fakes.keySource->press(keyCode);
        fakes.keySource->release(keyCode);
        // Keys travel through the session's event loop: wait until something changed.
        EXPECT_TRUE(QTest::qWaitFor([&] { return seen > 0 || stored(m_chord) != before; }, 1000));
        QObject::disconnect(counter);
        QObject::disconnect(counter2);
    }

    ShortcutRecorder& make(Chord chord)
    {
        m_chord = chord;
        m_control = std::make_unique<ShortcutRecorder>(chord, environment);
        return *m_control;
    }
    ShortcutRecorder& recorder() { return *m_control; }

    void setShortcuts(std::initializer_list<std::pair<Chord, Shortcut>> changes)
    {
        ShortcutSet set = environment.settings().shortcuts();
        for (const auto& [chord, value] : changes)
            set[chord] = value;
        environment.settings().setShortcuts(set);
        environment.applyShortcuts();
    }

    QString stored(Chord chord)
    {
        return environment.platform().defaults->value(u"shortcut."_s + chordName(chord)).toString();
    }

    bool visible(QWidget* widget) { return widget->isVisibleTo(m_control.get()); }

    test::FakeAppPlatform fakes;
    AppEnvironment environment;
    Chord m_chord = Chord::dictate;
    std::unique_ptr<ShortcutRecorder> m_control;
};

TEST(ShortcutRecorderTextsTest, ConflictTextsAndKeyCaveats)
{
    EXPECT_EQ(ShortcutRecorderTexts::recordedConflict(shortcut(rightCtrl), Chord::dictate),
              u"Right Ctrl is already Dictate's. Pick another key."_s);
    EXPECT_EQ(ShortcutRecorderTexts::resetConflict(shortcut(rightCtrl, Shortcut::Addition::shift), Chord::edit),
              u"Right Ctrl + ⇧ Shift is already Edit's."_s);

    struct Row {
        Shortcut shortcut;
        std::optional<QString> caveat;
    };
    const QString super = u"Super on its own may also open your desktop's overview."_s;
    const std::vector<Row> rows {
        {shortcut(rightAlt), u"Right Alt also types characters on many keyboard layouts."_s},
        {shortcut(58), std::nullopt}, // Left Alt
        {shortcut(leftSuper), super},
        {shortcut(54, Shortcut::Addition::space), super}, // Right Super
        {shortcut(rightCtrl), std::nullopt},
        {shortcut(f5), std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.shortcut.key.shortLabel().toStdString());
        EXPECT_EQ(ShortcutRecorderTexts::keyCaveat(row.shortcut), row.caveat);
    }
}

// Keys recorded for a chord, one after the other, with the Linux defaults (Right Ctrl alone, with
// Shift, with Space): what the control shows and what is stored after the last.
TEST_F(ShortcutRecorderTest, RecordedKeys)
{
    struct Row {
        const char* name;
        Chord chord;
        std::vector<quint16> keys;
        bool recording;
        std::optional<QString> message;
        QString stored; // the chord's storage value afterwards
    };
    const QString taken = u"Right Ctrl is already Dictate's. Pick another key."_s;
    const std::vector<Row> rows {
        {"escape keeps the shortcut", Chord::edit, {escape}, false, std::nullopt, u"62+shift"_s},
        {"a letter is rejected", Chord::ask, {letterA}, true, TriggerKey::rejectionMessage(), u"62+space"_s},
        {"another chord's key", Chord::ask, {rightCtrl}, true, taken, u"62+space"_s},
        {"then a free F-key", Chord::ask, {rightCtrl, f5}, false, std::nullopt, u"96"_s},
        {"the chord's own key", Chord::dictate, {rightCtrl}, false, std::nullopt, u"62"_s},
        {"a modifier alone", Chord::edit, {rightAlt}, false, std::nullopt, u"61"_s},
        {"a rejected key, then Left Super", Chord::ask, {letterA, leftSuper}, false, std::nullopt, u"55"_s},
    };
    start();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The defaults, written out.
        environment.settings().setShortcuts(ShortcutSet::fromKey(*TriggerKey::fromKeyCode(f6)));
        environment.settings().setShortcuts(ShortcutSet::defaultSet());
        environment.applyShortcuts();
        ShortcutRecorder& control = make(row.chord);
        control.changeButton()->click();
        ASSERT_TRUE(control.recorder().isRecording());
        ASSERT_TRUE(tapRecords());
        for (quint16 key : row.keys)
            tap(key);

        EXPECT_EQ(control.recorder().isRecording(), row.recording);
        EXPECT_EQ(tapRecords(), row.recording);
        EXPECT_EQ(control.recorder().message(), row.message);
        EXPECT_EQ(stored(row.chord), row.stored);
        const Shortcut current = environment.settings().shortcuts()[row.chord];
        EXPECT_EQ(environment.hotkeys().shortcuts()[row.chord], current);
        EXPECT_EQ(environment.shortcutProbe().shortcuts()[row.chord], current);

        EXPECT_EQ(visible(control.prompt()), row.recording);
        EXPECT_EQ(visible(control.cancelButton()), row.recording);
        EXPECT_EQ(visible(control.keys()), !row.recording);
        EXPECT_EQ(visible(control.messageLabel()), row.message.has_value());
        if (row.message) {
            EXPECT_EQ(control.messageLabel()->text(), *row.message);
            EXPECT_EQ(control.messageLabel()->palette().color(QPalette::WindowText),
                      OndrilaColor::amber.resolved(control));
        }
        if (!row.recording) {
            const QStringList keys = current.keyLabels();
            EXPECT_EQ(labels(*control.keys()), std::vector<QString>(keys.begin(), keys.end()));
        }
        control.cancelButton()->click();
        EXPECT_FALSE(tapRecords());
    }
}

// Once a recording ended, a key that still arrives through the probe changes nothing.
TEST_F(ShortcutRecorderTest, EndedRecordingDropsLateKeys)
{
    start();
    ShortcutRecorder& control = make(Chord::dictate);
    control.changeButton()->click();
    tap(escape);
    EXPECT_FALSE(control.recorder().isRecording());
    environment.shortcutProbe().handle(HotkeyEvent::recorded(f5));
    EXPECT_EQ(environment.settings().shortcuts().dictate, shortcut(rightCtrl));
    EXPECT_EQ(control.recorder().message(), std::nullopt);
}

TEST_F(ShortcutRecorderTest, ResetOnlyAwayFromTheDefaultAndNotIntoAConflict)
{
    start();
    ShortcutRecorder& control = make(Chord::dictate);
    EXPECT_FALSE(visible(control.resetButton()));

    setShortcuts({{Chord::dictate, shortcut(f5)}, {Chord::edit, shortcut(rightCtrl)}});
    ASSERT_TRUE(visible(control.resetButton()));
    control.resetButton()->click();
    EXPECT_EQ(control.recorder().message(), u"Right Ctrl is already Edit's."_s);
    EXPECT_EQ(environment.settings().shortcuts().dictate, shortcut(f5));
    EXPECT_EQ(environment.hotkeys().shortcuts().dictate, shortcut(f5));

    setShortcuts({{Chord::edit, shortcut(f6)}});
    control.resetButton()->click();
    EXPECT_EQ(control.recorder().message(), std::nullopt);
    EXPECT_EQ(environment.settings().shortcuts().dictate, shortcut(rightCtrl));
    EXPECT_EQ(environment.hotkeys().shortcuts().dictate, shortcut(rightCtrl));
    EXPECT_EQ(stored(Chord::dictate), u"62"_s);
    EXPECT_FALSE(visible(control.resetButton()));
}

TEST_F(ShortcutRecorderTest, ChangeNeedsTheRunningTap)
{
    ShortcutRecorder& control = make(Chord::ask);
    EXPECT_FALSE(control.changeButton()->isEnabled());
    start();
    EXPECT_TRUE(control.changeButton()->isEnabled());
}

TEST_F(ShortcutRecorderTest, CaveatFollowsTheShortcut)
{
    ShortcutRecorder& control = make(Chord::edit);
    EXPECT_FALSE(visible(control.caveatLabel()));
    setShortcuts({{Chord::edit, shortcut(rightAlt, Shortcut::Addition::shift)}});
    EXPECT_TRUE(visible(control.caveatLabel()));
    EXPECT_EQ(control.caveatLabel()->text(), u"Right Alt also types characters on many keyboard layouts."_s);
}

// Another program holds the keyboard when recording starts (an open menu): the control says so
// and records nothing until the keyboard is the tap's.
TEST_F(ShortcutRecorderTest, WaitsForTheKeyboardAnotherProgramHolds)
{
    start();
    ShortcutRecorder& control = make(Chord::dictate);
    fakes.keySource->setKeyboardHeldElsewhere(true);
    control.changeButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return control.prompt()->text() == u"Waiting for the keyboard…"_s; }, 1000));
    EXPECT_TRUE(visible(control.prompt()));
    EXPECT_TRUE(visible(control.cancelButton()));
    fakes.keySource->press(f5);
    fakes.keySource->release(f5);

    fakes.keySource->setKeyboardHeldElsewhere(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return control.prompt()->text() == u"Press a key…"_s; }, 1000));
    tap(f6);
    EXPECT_FALSE(control.recorder().isRecording());
    EXPECT_EQ(environment.settings().shortcuts().dictate, shortcut(f6)) << "F5 reached the other program";
}

// Hiding the control (its window closed to the tray, its sheet closed) or destroying it gives
// the keyboard back.
TEST_F(ShortcutRecorderTest, HidingOrDestroyingEndsTheRecording)
{
    start();
    QWidget window;
    auto* control = new ShortcutRecorder(Chord::dictate, environment, &window);
    window.show();
    control->changeButton()->click();
    ASSERT_TRUE(tapRecords());
    window.hide();
    EXPECT_FALSE(control->recorder().isRecording());
    EXPECT_FALSE(tapRecords());

    window.show();
    control->changeButton()->click();
    ASSERT_TRUE(tapRecords());
    delete control;
    EXPECT_FALSE(tapRecords());
    environment.shortcutProbe().handle(HotkeyEvent::recorded(f5));
    EXPECT_EQ(environment.settings().shortcuts().dictate, shortcut(rightCtrl));
}

} // namespace
} // namespace ondrila
