#include "platform/keys/x11/x11_key_source.h"

#include "app/input/hotkey_monitor.h"
#include "platform/keys/key_code_map.h"
#include "platform/keys/synthetic_key_ledger.h"
#include "tests/app/input/hotkey_event_collector.h"
#include "tests/support/private_x_server.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

// Xlib's macros (None, Bool, Status …) clash with other headers: it comes last.
#include "platform/x11/x11_display.h"
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace ondrila {
namespace {

using E = HotkeyEvent;
using Case = HotkeyEvent::Case;

struct WindowKey {
    bool press;
    int keyCode;
    unsigned state;

    bool operator==(const WindowKey&) const = default;
};

void PrintTo(const WindowKey& key, std::ostream* os)
{
    *os << (key.press ? "press " : "release ") << key.keyCode << " state 0x" << std::hex << key.state;
}

std::vector<Case> kinds(const std::vector<HotkeyEvent>& events)
{
    std::vector<Case> found;
    for (const HotkeyEvent& event : events)
        found.push_back(event.kind);
    return found;
}

bool contains(const std::vector<HotkeyEvent>& events, Case kind)
{
    return std::any_of(events.begin(), events.end(), [kind](const HotkeyEvent& event) { return event.kind == kind; });
}

// A plain window of another client holds the keyboard focus (no window manager needed); keys
// are typed through XTest on a third connection, as a user would type them.
class X11KeySourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_client = openX11Display({});
        m_typist = openX11Display({});
        ASSERT_TRUE(m_client && m_typist) << "needs an X display";
        m_window = XCreateSimpleWindow(m_client, DefaultRootWindow(m_client), 0, 0, 200, 100, 0, 0, 0);
        XSelectInput(m_client, m_window, KeyPressMask | KeyReleaseMask | StructureNotifyMask);
        XMapWindow(m_client, m_window);
        XEvent mapped;
        do // a window manager reparents the window before it is mapped
            XWindowEvent(m_client, m_window, StructureNotifyMask, &mapped);
        while (mapped.type != MapNotify);
        XSetInputFocus(m_client, m_window, RevertToParent, CurrentTime);
        XSync(m_client, False);

        ASSERT_TRUE(m_monitor.start());
    }

    void TearDown() override
    {
        if (m_client)
            XCloseDisplay(m_client);
        if (m_typist)
            XCloseDisplay(m_typist);
    }

    int keyCode(KeySym symbol) const { return XKeysymToKeycode(m_typist, symbol); }

    void type(KeySym symbol, bool press)
    {
        XTestFakeKeyEvent(m_typist, unsigned(keyCode(symbol)), press, 0);
        XFlush(m_typist);
    }

    void tap(KeySym symbol)
    {
        type(symbol, true);
        type(symbol, false);
    }

    // Taps the key until it no longer reaches the window, as once the source, on its own thread,
    // has grabbed it. False when it never stops. The source reports each tap from its own thread,
    // maybe after the window has the marker: each tap's report, up to the `reported` event that
    // ends it, is awaited and dropped, so that none spills into what the test collects next.
    bool tapsUntilSwallowed(KeySym symbol, Case reported)
    {
        for (int attempt = 0; attempt < 50; ++attempt) {
            tap(symbol);
            const bool swallowed = windowKeys().empty();
            m_events.takeWhen([reported](const auto& seen) { return contains(seen, reported); });
            if (swallowed)
                return true;
            QTest::qWait(100);
        }
        return false;
    }

    // The program's own synthetic key: noted in the ledger before it is sent.
    void typeOwn(KeySym symbol, bool press)
    {
        if (press)
            m_ledger.expect(keyCode(symbol));
        type(symbol, press);
    }

    // Types a marker key and gives every key the window received before it.
    std::vector<WindowKey> windowKeys()
    {
        const int marker = keyCode(XK_z);
        tap(XK_z);
        std::vector<WindowKey> received;
        bool sawMarker = false;
        const bool done = QTest::qWaitFor([&] {
            while (!sawMarker && XPending(m_client)) {
                XEvent event;
                XNextEvent(m_client, &event);
                if (event.type != KeyPress && event.type != KeyRelease)
                    continue;
                if (int(event.xkey.keycode) == marker)
                    sawMarker = event.type == KeyRelease;
                else
                    received.push_back({event.type == KeyPress, int(event.xkey.keycode), event.xkey.state});
            }
            return sawMarker;
        }, 3000);
        EXPECT_TRUE(done) << "the marker key never reached the window";
        return received;
    }

    // Puts the key in the modifier's list of keys, or takes it out, as xmodmap does.
    void setModifierKey(int key, int modifier, bool in)
    {
        XModifierKeymap* map = XGetModifierMapping(m_client);
        map = in ? XInsertModifiermapEntry(map, KeyCode(key), modifier)
                 : XDeleteModifiermapEntry(map, KeyCode(key), modifier);
        EXPECT_EQ(XSetModifierMapping(m_client, map), MappingSuccess);
        XFreeModifiermap(map);
    }

    // Whether the key source holds a grab of the key with these modifiers: another client's grab
    // of the same is refused then. Asked only once the source placed its grabs, so that it never
    // meets this one.
    bool sourceHolds(int key, unsigned modifiers)
    {
        static bool refused = false;
        refused = false;
        const XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent* error) {
            refused = refused || error->error_code == BadAccess;
            return 0;
        });
        XGrabKey(m_client, key, modifiers, DefaultRootWindow(m_client), False, GrabModeAsync, GrabModeAsync);
        XSync(m_client, False);
        XSetErrorHandler(previous);
        if (!refused) {
            XUngrabKey(m_client, key, modifiers, DefaultRootWindow(m_client));
            XSync(m_client, False);
        }
        return refused;
    }

    Display* m_client = nullptr;
    Display* m_typist = nullptr;
    Window m_window = 0;
    SyntheticKeyLedger m_ledger;
    HotkeyMonitor m_monitor {std::make_unique<X11KeySource>(m_ledger)};
    test::HotkeyEventCollector m_events {m_monitor.events()};
};

TEST_F(X11KeySourceTest, TheTriggerYieldsItsPressAndNeverReachesTheWindow)
{
    type(XK_Control_R, true);
    type(XK_Control_R, false);
    const auto events = m_events.takeWhen([](const auto& seen) { return seen.size() >= 2; });
    ASSERT_EQ(kinds(events), (std::vector<Case> {Case::triggerDown, Case::triggerUp}));
    EXPECT_EQ(events[0].key, 62);
    EXPECT_FALSE(events[0].shiftHeld);
    EXPECT_EQ(events[1].key, 62);
    EXPECT_LE(events[0].at, events[1].at);
    EXPECT_EQ(windowKeys(), std::vector<WindowKey> {});
}

TEST_F(X11KeySourceTest, OrdinaryTypingReachesTheWindowUnchanged)
{
    const int a = keyCode(XK_a), b = keyCode(XK_b), shift = keyCode(XK_Shift_L);
    tap(XK_a);
    type(XK_Shift_L, true);
    tap(XK_b);
    type(XK_Shift_L, false);
    tap(XK_space);
    const int space = keyCode(XK_space);
    EXPECT_EQ(windowKeys(), (std::vector<WindowKey> {
                                {true, a, 0}, {false, a, 0}, {true, shift, 0}, {true, b, ShiftMask},
                                {false, b, ShiftMask}, {false, shift, ShiftMask}, {true, space, 0}, {false, space, 0},
                            }));
    // The key source's thread may report after the window has its keys.
    const auto events = m_events.takeWhen([](const auto& seen) { return seen.size() >= 2; });
    EXPECT_EQ(events, (std::vector<HotkeyEvent> {E::shift(true), E::shift(false)})) << "nothing else";
    EXPECT_EQ(m_events.take(), std::vector<HotkeyEvent> {});
}

TEST_F(X11KeySourceTest, SpaceOfASpaceShortcutIsSwallowed)
{
    type(XK_Control_R, true);
    tap(XK_space);
    type(XK_Control_R, false);
    const auto events = m_events.takeWhen([](const auto& seen) { return contains(seen, Case::triggerUp); });
    EXPECT_EQ(kinds(events), (std::vector<Case> {Case::triggerDown, Case::space, Case::triggerUp}));
    EXPECT_EQ(windowKeys(), std::vector<WindowKey> {});
}

// Fault mended: a window manager that binds one combination of Space (Alt+Space) made the whole
// grab fail, and Space reached the application as Ctrl+Space during an Ask press.
TEST_F(X11KeySourceTest, SpaceIsSwallowedThoughAnotherProgramHoldsAltSpace)
{
    const int space = keyCode(XK_space);
    // A window manager on the display may hold Alt+Space already (BadAccess): then it is the other
    // program, as wanted.
    const XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    XGrabKey(m_client, space, Mod1Mask, DefaultRootWindow(m_client), False, GrabModeAsync, GrabModeAsync);
    XSync(m_client, False);
    XSetErrorHandler(previous);
    type(XK_Control_R, true);
    tap(XK_space);
    type(XK_Control_R, false);
    const auto events = m_events.takeWhen([](const auto& seen) { return contains(seen, Case::triggerUp); });
    EXPECT_EQ(kinds(events), (std::vector<Case> {Case::triggerDown, Case::space, Case::triggerUp}));
    EXPECT_EQ(windowKeys(), std::vector<WindowKey> {});
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    XUngrabKey(m_client, space, Mod1Mask, DefaultRootWindow(m_client));
    XSync(m_client, False);
    XSetErrorHandler(previous);
}

// Fault mended: Ctrl+click and Ctrl+wheel with Right Ctrl started a Dictate.
TEST_F(X11KeySourceTest, AClickOrAWheelStepSpoilsThePress)
{
    for (const unsigned button : {1u, 4u}) {
        SCOPED_TRACE(button);
        type(XK_Control_R, true);
        XTestFakeButtonEvent(m_typist, button, True, 0);
        XTestFakeButtonEvent(m_typist, button, False, 0);
        XFlush(m_typist);
        type(XK_Control_R, false);
        const auto events = m_events.takeWhen([](const auto& seen) { return contains(seen, Case::triggerUp); });
        EXPECT_EQ(kinds(events), (std::vector<Case> {Case::triggerDown, Case::otherKey, Case::otherKey, Case::triggerUp}));
    }
}

// Fault mended: the trigger was grabbed by its position, so with Right Ctrl's key remapped
// (Compose) every tap of that key dictated and the user lost the key.
TEST_F(X11KeySourceTest, ATriggerKeyTheLayoutRemapsIsLeftToTheApplicationUntilMappedBack)
{
    using Chord = ShortcutSet::Chord;
    const int key = keyCode(XK_Control_R);
    // As xmodmap remaps a modifier: out of its modifier's list first, into it again last (the
    // server keeps a remapped key in the list, where it would still act as Ctrl).
    const auto setControl = [&](bool in) { setModifierKey(key, ControlMapIndex, in); };
    const auto remap = [&](KeySym symbol) {
        const bool control = symbol == XK_Control_R;
        if (!control)
            setControl(false);
        XChangeKeyboardMapping(m_client, key, 1, &symbol, 1);
        if (control)
            setControl(true);
        XSync(m_client, False);
    };
    struct Restore {
        std::function<void()> run;
        ~Restore() { run(); }
    } restore {[&] { remap(XK_Control_R); }};

    const auto sourceGrabs = [&] { return sourceHolds(key, AnyModifier); };
    ASSERT_TRUE(sourceGrabs());
    EXPECT_EQ(m_monitor.unavailableChords(), std::vector<Chord> {});

    // The key by its code: the typist's own copy of the keymap may be out of date.
    const auto tapKey = [&] {
        XTestFakeKeyEvent(m_typist, unsigned(key), True, 0);
        XTestFakeKeyEvent(m_typist, unsigned(key), False, 0);
        XFlush(m_typist);
    };
    const auto keysReceived = [&] {
        std::vector<std::pair<bool, int>> received;
        for (const WindowKey& windowKey : windowKeys())
            received.emplace_back(windowKey.press, windowKey.keyCode);
        return received;
    };

    remap(XK_Multi_key);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_monitor.unavailableChords().empty(); }, 3000))
        << "the source never told that the layout lost the trigger";
    EXPECT_EQ(m_monitor.unavailableChords(), (std::vector<Chord> {Chord::dictate, Chord::edit, Chord::ask}));
    EXPECT_FALSE(sourceGrabs()) << "the grab stayed on the remapped key";
    tapKey();
    EXPECT_EQ(keysReceived(), (std::vector<std::pair<bool, int>> {{true, key}, {false, key}}));
    EXPECT_EQ(m_events.take(), std::vector<HotkeyEvent> {});

    remap(XK_Control_R);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_monitor.unavailableChords().empty(); }, 3000))
        << "the source never told that the trigger is back";
    EXPECT_TRUE(sourceGrabs()) << "the trigger was not grabbed again";
    tapKey();
    EXPECT_EQ(kinds(m_events.takeWhen([](const auto& seen) { return contains(seen, Case::triggerUp); })),
              (std::vector<Case> {Case::triggerDown, Case::triggerUp}));
    EXPECT_EQ(windowKeys(), std::vector<WindowKey> {});
}

// No key event carries a modifier that no key sets, so the trigger is grabbed without it; once
// a key is put on that modifier (as xmodmap does), the trigger is grabbed with it too.
TEST_F(X11KeySourceTest, AModifierThatGainsAKeyIsGrabbedWithTheTrigger)
{
    const auto unusedModifier = [&]() -> std::optional<int> {
        XModifierKeymap* map = XGetModifierMapping(m_client);
        std::optional<int> unused;
        for (int modifier = Mod1MapIndex; modifier <= Mod5MapIndex && !unused; ++modifier) {
            const KeyCode* keys = map->modifiermap + modifier * map->max_keypermod;
            if (std::all_of(keys, keys + map->max_keypermod, [](KeyCode key) { return key == 0; }))
                unused = modifier;
        }
        XFreeModifiermap(map);
        return unused;
    };
    const std::optional<int> modifier = unusedModifier();
    if (!modifier)
        GTEST_SKIP() << "every modifier has a key in this keymap";
    const unsigned mask = 1u << unsigned(*modifier);
    const int extra = keyCode(XK_F12);
    const auto lock = [&](bool on) {
        XkbLockModifiers(m_client, XkbUseCoreKbd, mask, on ? mask : 0);
        XSync(m_client, False);
    };
    struct Restore {
        std::function<void()> run;
        ~Restore() { run(); }
    } restore {[&] {
        lock(false);
        setModifierKey(extra, *modifier, false);
        XSync(m_client, False);
    }};

    setModifierKey(extra, *modifier, true);
    // The modifier locked on, as a key that locks it leaves it: every key event carries it. Until
    // the source has grabbed the trigger anew, the trigger reaches the window.
    lock(true);
    EXPECT_TRUE(tapsUntilSwallowed(XK_Control_R, Case::triggerUp)) << "the trigger was not grabbed with the modifier";
}

TEST_F(X11KeySourceTest, ShiftDuringThePressReachesTheWindow)
{
    const int shift = keyCode(XK_Shift_L);
    type(XK_Control_R, true);
    type(XK_Shift_L, true);
    type(XK_Shift_L, false);
    type(XK_Control_R, false);
    const auto events = m_events.takeWhen([](const auto& seen) { return contains(seen, Case::triggerUp); });
    EXPECT_EQ(events, (std::vector<HotkeyEvent> {E::triggerDown(62, events.at(0).at, false), E::shift(true),
                                                 E::shift(false), E::triggerUp(62, events.back().at)}));
    const std::vector<WindowKey> keys = windowKeys();
    ASSERT_GE(keys.size(), 2u);
    // The trigger's modifier stays in the server's state; its own release then reaches the window.
    EXPECT_EQ(keys[0], (WindowKey {true, shift, ControlMask}));
    EXPECT_EQ(keys[1], (WindowKey {false, shift, ShiftMask | ControlMask}));
}

// A session takes Escape from the application, but not during a press: there it is other input
// and reaches the window. The session's grab of it outlasts the press, so it must be gone before
// the keyboard is let go.
TEST_F(X11KeySourceTest, EscapeDuringAPressReachesTheWindowThoughTheSessionTakesIt)
{
    const int escape = keyCode(XK_Escape);
    m_monitor.setSessionActive(true);
    ASSERT_TRUE(tapsUntilSwallowed(XK_Escape, Case::escape)) << "the session never took Escape";

    type(XK_Control_R, true);
    tap(XK_Escape);
    type(XK_Control_R, false);
    EXPECT_EQ(kinds(m_events.takeWhen([](const auto& seen) { return contains(seen, Case::triggerUp); })),
              (std::vector<Case> {Case::triggerDown, Case::otherKey, Case::otherKey, Case::triggerUp}));
    // The trigger's release follows the rest of the press to the window.
    EXPECT_EQ(windowKeys(), (std::vector<WindowKey> {{true, escape, ControlMask}, {false, escape, ControlMask},
                                                     {false, keyCode(XK_Control_R), ControlMask}}));

    tap(XK_Escape);
    EXPECT_EQ(windowKeys(), std::vector<WindowKey> {}) << "the session's again once the press is over";
}

TEST_F(X11KeySourceTest, TheProgramsOwnPasteYieldsNothing)
{
    m_monitor.setWatchesActivity(true);
    const auto paste = [this] {
        typeOwn(XK_Control_L, true);
        typeOwn(XK_v, true);
        typeOwn(XK_v, false);
        typeOwn(XK_Control_L, false);
    };
    paste();
    tap(XK_a); // the user's key
    EXPECT_EQ(kinds(m_events.takeWhen([](const auto& seen) { return !seen.empty(); })),
              std::vector<Case> {Case::keyActivity});

    type(XK_Control_R, true);
    paste();
    type(XK_Control_R, false);
    EXPECT_EQ(kinds(m_events.takeWhen([](const auto& seen) { return contains(seen, Case::triggerUp); })),
              (std::vector<Case> {Case::triggerDown, Case::triggerUp}));
}

TEST_F(X11KeySourceTest, XKeysTranslateToTheProgramsKeyCodes)
{
    struct Row {
        const char* name;
        KeySym symbol;
        quint16 code;
    };
    const std::vector<Row> rows {
        {"Control_R", XK_Control_R, 62}, {"Super_L", XK_Super_L, 55}, {"Alt_R", XK_Alt_R, 61}, {"F5", XK_F5, 96},
        {"Shift_L", XK_Shift_L, 56}, {"space", XK_space, 49}, {"Escape", XK_Escape, 53}, {"k", XK_k, 40},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(KeyCodeMap::fromXKeyCode(keyCode(row.symbol)), row.code);
    }
}

TEST_F(X11KeySourceTest, RunsOnAThreadOfItsOwn)
{
    QStringList names;
    for (const QFileInfo& task : QDir(QStringLiteral("/proc/self/task")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(task.filePath() + QStringLiteral("/comm"));
        if (comm.open(QIODevice::ReadOnly))
            names.push_back(QString::fromUtf8(comm.readAll().trimmed()));
    }
    EXPECT_TRUE(names.contains(QStringLiteral("ondrila-hotkeys"))) << names.join(u' ').toStdString();
}

// Fault mended: Xlib's default handling of a lost X server ended the process from the key
// source's thread while the main thread was ending it too.
TEST(X11KeySourceStartTest, LosingTheXServerEndsOnlyTheKeySourcesThread)
{
    test::PrivateXServer server;
    ASSERT_TRUE(server.isRunning()) << server.failure();
    Display* idle = openX11Display(server.name()); // another connection, on this thread
    ASSERT_TRUE(idle);
    SyntheticKeyLedger ledger;
    HotkeyMonitor monitor {std::make_unique<X11KeySource>(ledger, server.name())};
    ASSERT_TRUE(monitor.start());

    server.kill();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !monitor.isRunning(); }, 5000));
    XSync(idle, False);
    EXPECT_TRUE(isX11DisplayLost(idle));
    XSync(idle, False); // a dead connection does nothing
    closeX11Display(idle);
    EXPECT_FALSE(monitor.start());
}

TEST(X11KeySourceStartTest, FailsWithoutADisplay)
{
    SyntheticKeyLedger ledger;
    auto* source = new X11KeySource(ledger, ":9999");
    EXPECT_FALSE(source->isAvailable());
    HotkeyMonitor monitor {std::unique_ptr<KeySource>(source)};
    EXPECT_FALSE(monitor.start());
    EXPECT_FALSE(monitor.isRunning());
}

} // namespace
} // namespace ondrila
