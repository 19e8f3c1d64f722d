#include "app/input/hotkey_monitor.h"
#include "app/input/shortcut_recorder.h"
#include "app/shell/app_environment.h"
#include "app/shell/app_settings.h"
#include "platform/keys/synthetic_key_ledger.h"
#include "platform/keys/x11/x11_key_source.h"
#include "tests/app/shell/fake_app_platform.h"
#include "tests/support/field_app.h"
#include "ui/design/ondrila_button.h"

#include <gtest/gtest.h>

// Xlib's macros (None, Bool, Status …) clash with other headers: it comes last.
#include "platform/x11/x11_display.h"
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

// The recorder on the real keyboard tap: while it records, the keys typed never reach the
// program that has the focus; the key it stores is the shortcut, and typing reaches the program
// again afterwards.
TEST(ShortcutRecorderDesktopTest, RecordingTakesTheKeyboardUntilAKeyIsStored)
{
    SyntheticKeyLedger ledger;
    test::FakeAppPlatform fakes;
    std::unique_ptr<AppPlatform> platform = fakes.make();
    platform->keySource = std::make_unique<X11KeySource>(ledger);
    AppEnvironment environment(test::FakeAppPlatform::config(), std::move(platform));
    environment.start();
    ASSERT_TRUE(environment.hotkeysRunning());

    Display* typist = openX11Display({});
    ASSERT_TRUE(typist) << "needs an X display";
    const auto tap = [typist](KeySym symbol) {
        const unsigned code = XKeysymToKeycode(typist, symbol);
        XTestFakeKeyEvent(typist, code, True, CurrentTime);
        XTestFakeKeyEvent(typist, code, False, CurrentTime);
        XSync(typist, False);
    };
    // Whether another client holds the whole keyboard, asked without ever taking it: a grab
    // dated before the last one is refused as too old, unless another client holds the keyboard,
    // which the server answers first. One grab now dates the last grab.
    ASSERT_EQ(XGrabKeyboard(typist, DefaultRootWindow(typist), False, GrabModeAsync, GrabModeAsync, CurrentTime),
              GrabSuccess);
    XUngrabKeyboard(typist, CurrentTime);
    const auto keyboardTaken = [typist] {
        const Time longAgo = 1;
        const int status = XGrabKeyboard(typist, DefaultRootWindow(typist), False, GrabModeAsync, GrabModeAsync, longAgo);
        EXPECT_NE(status, GrabSuccess);
        return status == AlreadyGrabbed;
    };

    test::FieldApp app;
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

    ShortcutRecorder control(FnGestureRecognizer::Chord::dictate, environment);
    control.changeButton()->click();
    ASSERT_TRUE(control.recorder().isRecording());
    ASSERT_TRUE(QTest::qWaitFor(keyboardTaken, 5000));
    tap(XK_a);
    ASSERT_TRUE(QTest::qWaitFor([&] { return control.recorder().message().has_value(); }, 5000));
    EXPECT_EQ(control.recorder().message(), TriggerKey::rejectionMessage());
    tap(XK_F5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !control.recorder().isRecording(); }, 5000));

    const Shortcut f5 {*TriggerKey::fromKeyCode(96), std::nullopt};
    EXPECT_EQ(environment.settings().shortcuts().dictate, f5);
    EXPECT_EQ(environment.hotkeys().shortcuts().dictate, f5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !keyboardTaken(); }, 5000));

    tap(XK_c);
    EXPECT_TRUE(test::spinUntil([&] { return app.text(u"plain"_s) == u"bc"_s; }, 5000))
        << app.text(u"plain"_s).toStdString();
    XCloseDisplay(typist);
}

} // namespace
} // namespace ondrila
