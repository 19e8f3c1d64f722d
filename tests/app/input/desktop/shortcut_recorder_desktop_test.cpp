#include "app/input/hotkey_monitor.h"
#include "app/input/shortcut_recorder.h"
#include "app/shell/app_environment.h"
#include "app/shell/app_settings.h"
#include "platform/keys/synthetic_key_ledger.h"
#include "platform/keys/x11/x11_key_source.h"
#include "tests/app/shell/fake_app_platform.h"
#include "tests/support/field_app.h"
#include "ui/design/ondrila_button.h"
#include "ui/design/text_label.h"

#include <gtest/gtest.h>

// Xlib's macros (None, Bool, Status …) clash with other headers: it comes last.
#include "platform/x11/x11_display.h"
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

// The program's graph with the real keyboard tap, a typist on a connection of its own, and the
// text-field program holding the keyboard focus.
class ShortcutRecorderDesktopTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::unique_ptr<AppPlatform> platform = fakes.make();
        platform->keySource = std::make_unique<X11KeySource>(ledger);
        environment = std::make_unique<AppEnvironment>(test::FakeAppPlatform::config(), std::move(platform));
        environment->start();
        ASSERT_TRUE(environment->hotkeysRunning());

        typist = openX11Display({});
        ASSERT_TRUE(typist) << "needs an X display";
        // One grab now dates the last grab, for keyboardTaken().
        ASSERT_EQ(XGrabKeyboard(typist, DefaultRootWindow(typist), False, GrabModeAsync, GrabModeAsync, CurrentTime),
                  GrabSuccess);
        XUngrabKeyboard(typist, CurrentTime);

        ASSERT_TRUE(app.start());
        ASSERT_EQ(app.command(u"focus plain"_s), u"ok"_s);
        // Typed until the program has the keyboard focus.
        ASSERT_TRUE(test::spinUntil([&] {
            if (!app.text(u"plain"_s).isEmpty())
                return true;
            tap(XK_b);
            return false;
        }, 10000, 100));
        ASSERT_EQ(app.command(u"set plain b"_s), u"ok"_s);
    }

    void TearDown() override
    {
        if (typist)
            XCloseDisplay(typist);
    }

    void tap(KeySym symbol)
    {
        const unsigned code = XKeysymToKeycode(typist, symbol);
        XTestFakeKeyEvent(typist, code, True, CurrentTime);
        XTestFakeKeyEvent(typist, code, False, CurrentTime);
        XSync(typist, False);
    }

    // Whether another client holds the whole keyboard, asked without ever taking it: a grab
    // dated before the last one is refused as too old, unless another client holds the keyboard,
    // which the server answers first.
    bool keyboardTaken()
    {
        const Time longAgo = 1;
        const int status = XGrabKeyboard(typist, DefaultRootWindow(typist), False, GrabModeAsync, GrabModeAsync, longAgo);
        EXPECT_NE(status, GrabSuccess);
        return status == AlreadyGrabbed;
    }

    SyntheticKeyLedger ledger;
    test::FakeAppPlatform fakes;
    std::unique_ptr<AppEnvironment> environment;
    Display* typist = nullptr;
    test::FieldApp app;
    const Shortcut f5 {*TriggerKey::fromKeyCode(96), std::nullopt};
};

// The recorder on the real keyboard tap: while it records, the keys typed never reach the
// program that has the focus; the key it stores is the shortcut, and typing reaches the program
// again afterwards.
TEST_F(ShortcutRecorderDesktopTest, RecordingTakesTheKeyboardUntilAKeyIsStored)
{
    ShortcutRecorder control(FnGestureRecognizer::Chord::dictate, *environment);
    control.changeButton()->click();
    ASSERT_TRUE(control.recorder().isRecording());
    ASSERT_TRUE(QTest::qWaitFor([&] { return keyboardTaken(); }, 5000));
    tap(XK_a);
    ASSERT_TRUE(QTest::qWaitFor([&] { return control.recorder().message().has_value(); }, 5000));
    EXPECT_EQ(control.recorder().message(), TriggerKey::rejectionMessage());
    tap(XK_F5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !control.recorder().isRecording(); }, 5000));

    EXPECT_EQ(environment->settings().shortcuts().dictate, f5);
    EXPECT_EQ(environment->hotkeys().shortcuts().dictate, f5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !keyboardTaken(); }, 5000));

    tap(XK_c);
    EXPECT_TRUE(test::spinUntil([&] { return app.text(u"plain"_s) == u"bc"_s; }, 5000))
        << app.text(u"plain"_s).toStdString();
}

// Fault mended: with another program's menu holding the keyboard the grab failed and the control
// still said "Press a key…", so the first key after the menu closed reached that program. The
// control now waits for the keyboard, and takes it as soon as the menu lets it go.
TEST_F(ShortcutRecorderDesktopTest, AMenuHoldingTheKeyboardMakesTheRecordingWait)
{
    ASSERT_EQ(app.command(u"menu open"_s), u"ok"_s);
    ASSERT_TRUE(keyboardTaken());
    ShortcutRecorder control(FnGestureRecognizer::Chord::dictate, *environment);
    control.changeButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return control.prompt()->text() == u"Waiting for the keyboard…"_s; }, 5000));

    ASSERT_EQ(app.command(u"menu close"_s), u"ok"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return control.prompt()->text() == u"Press a key…"_s; }, 5000));
    tap(XK_F5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !control.recorder().isRecording(); }, 5000));
    EXPECT_EQ(environment->settings().shortcuts().dictate, f5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !keyboardTaken(); }, 5000));

    tap(XK_F6); // the program hears keys again
    EXPECT_TRUE(test::spinUntil([&] { return app.command(u"keys"_s).contains(u"F6"_s); }, 5000))
        << app.command(u"keys"_s).toStdString();
    EXPECT_FALSE(app.command(u"keys"_s).split(u' ').contains(u"F5"_s)) << "F5 reached the program";
}

} // namespace
} // namespace ondrila
