#include "tests/e2e/accessible_tree.h"
#include "tests/e2e/e2e_test.h"
#include "tests/e2e/screen_pixels.h"

#include <QProcess>

// Xlib's macros clash with Qt: it comes last.
#include "platform/x11/x11_window_property.h"

#include <X11/Xutil.h>

namespace ondrila::e2e {
namespace {

using namespace Qt::StringLiterals;

// The desktop's tray: Debian's trayer along the top left of the screen, an XEmbed tray that the
// program's icon docks into.
class TrayHost {
public:
    ~TrayHost()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            m_process.waitForFinished(3000);
        }
        if (m_display)
            XCloseDisplay(m_display);
    }

    bool start()
    {
        m_display = XOpenDisplay(nullptr);
        if (!m_display)
            return false;
        m_process.start(u"trayer"_s, {u"--edge"_s, u"top"_s, u"--align"_s, u"left"_s, u"--widthtype"_s, u"request"_s,
                                      u"--height"_s, QString::number(height), u"--SetDockType"_s, u"false"_s,
                                      u"--SetPartialStrut"_s, u"false"_s});
        if (!m_process.waitForStarted(5000))
            return false;
        const Atom selection = XInternAtom(m_display, "_NET_SYSTEM_TRAY_S0", False);
        return QTest::qWaitFor([&] { return XGetSelectionOwner(m_display, selection) != None; }, 5000);
    }

    // The centre of the first icon, once one has docked (the panel grows from its empty width).
    std::optional<QPoint> firstIcon()
    {
        std::optional<QPoint> centre;
        [[maybe_unused]] const bool docked = QTest::qWaitFor(
            [&] {
                const std::optional<QRect> panel = panelRect(DefaultRootWindow(m_display));
                if (panel && panel->width() >= height / 2)
                    centre = panel->topLeft() + QPoint(height / 2, height / 2);
                return centre.has_value();
            },
            EndToEndDesktop::patienceMs);
        return centre;
    }

private:
    static constexpr int height = 32;

    // trayer's panel window ("panel", class "trayer") on the screen.
    std::optional<QRect> panelRect(Window window)
    {
        XClassHint hint {nullptr, nullptr};
        if (XGetClassHint(m_display, window, &hint)) {
            const bool isPanel = hint.res_class && qstrcmp(hint.res_class, "trayer") == 0 && hint.res_name
                && qstrcmp(hint.res_name, "panel") == 0;
            XFree(hint.res_name);
            XFree(hint.res_class);
            if (isPanel)
                return x11WindowFrame(m_display, window);
        }
        Window root = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(m_display, window, &root, &parent, &children, &count))
            return std::nullopt;
        std::optional<QRect> found;
        for (unsigned int i = 0; i < count && !found; ++i)
            found = panelRect(children[i]);
        if (children)
            XFree(children);
        return found;
    }

    QProcess m_process;
    Display* m_display = nullptr;
};

// A returning user, started at login into the tray of a desktop that has one.
class SettingsTest : public EndToEndTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tray.start()) << "trayer did not start";
        desktop.onboardingDone = true;
        desktop.programArguments = {u"--login-item"_s};
        EndToEndTest::SetUp();
    }

    QStringList shownTexts() { return AccessibleTree(desktop.program.pid()).texts(); }

    bool waitForGone(const QString& name)
    {
        return QTest::qWaitFor([&] { return !AccessibleTree(desktop.program.pid()).find(name); }, EndToEndDesktop::patienceMs);
    }

    void typeText(const char* keys)
    {
        for (const char* key = keys; *key; ++key) {
            const char name[2] = {*key, 0};
            desktop.input.tap(name);
        }
    }

    TrayHost tray;
};

TEST_F(SettingsTest, OpensFromTheTrayAndTheWindowAndItsSearchNarrowsThePages)
{
    const std::optional<QPoint> icon = tray.firstIcon();
    ASSERT_TRUE(icon) << "the program's icon did not dock in the tray";
    const ScreenPixels pixels;
    const QImage screen = pixels.grab();
    const auto clicked = std::chrono::steady_clock::now();
    desktop.input.rightClick(*icon);
    // The menu: the status line, "Open Ondrila", "Pause Ondrila", "Settings…". A busy program maps
    // it before it holds the keyboard, and a tray menu is not on the accessibility bus: a Down is
    // tapped until the menu draws its first item highlighted, then the rest follow.
    const std::optional<PanelWatch::Change> menu = desktop.waitForPanel(clicked);
    ASSERT_TRUE(menu) << "the tray's menu did not open";
    const std::optional<QRect> area = desktop.panels.frameOf(menu->window);
    ASSERT_TRUE(area);
    ASSERT_TRUE(pixels.waitForDrawing(*area, screen.copy(*area), std::chrono::milliseconds(EndToEndDesktop::patienceMs)))
        << "the tray's menu never drew";
    QImage unlit;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (unlit = pixels.grab(*area)) == pixels.grab(*area); },
                                EndToEndDesktop::patienceMs));
    // A Down that reached the menu is drawn well within a try's wait, even on a busy machine: a
    // second Down sent while the first is still on its way would skip "Open Ondrila".
    bool highlighted = false;
    for (QDeadlineTimer deadline(EndToEndDesktop::patienceMs); !highlighted && !deadline.hasExpired();) {
        desktop.input.tap("Down");
        highlighted = pixels.waitForDrawing(*area, unlit, std::chrono::seconds(5)).has_value();
    }
    ASSERT_TRUE(highlighted) << "the tray's menu never took the keyboard";
    for (int i = 0; i < 2; ++i)
        desktop.input.tap("Down");
    desktop.input.tap("Return");
    ASSERT_TRUE(desktop.waitForShowing(u"Back to app"_s)) << "Settings did not open";

    ASSERT_TRUE(desktop.click(u"Search"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return AccessibleTree(desktop.program.pid()).isFocused(u"Search"_s); },
                                EndToEndDesktop::patienceMs))
        << "the search field did not take the focus";
    typeText("mic");
    const QStringList others {u"General"_s, u"Shortcuts"_s, u"Selection"_s, u"History & privacy"_s,
                              u"Plan & billing"_s, u"Account"_s};
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QStringList texts = shownTexts();
            return texts.contains(u"Permissions"_s) && texts.contains(u"Audio"_s)
                && std::ranges::none_of(others, [&](const QString& page) { return texts.contains(page); });
        },
        EndToEndDesktop::patienceMs))
        << shownTexts().join(u", ").toStdString();
    desktop.screenshot(u"settings-search-mic"_s);

    ASSERT_TRUE(desktop.click(u"Permissions"_s));
    EXPECT_TRUE(desktop.waitForText(u"Allowed"_s)) << shownTexts().join(u", ").toStdString();
    desktop.screenshot(u"settings-permissions"_s);

    desktop.input.tap("Escape");
    ASSERT_TRUE(waitForGone(u"Back to app"_s)) << "Escape did not close Settings";

    ASSERT_TRUE(desktop.click(u"Settings"_s)) << "the main window's gear is not showing";
    ASSERT_TRUE(desktop.waitForShowing(u"Back to app"_s));
    EXPECT_TRUE(desktop.waitForText(u"Allowed"_s)) << "Settings did not reopen on Permissions";
    const QStringList texts = shownTexts();
    EXPECT_TRUE(texts.contains(u"General"_s)) << "the search was not emptied";
    EXPECT_FALSE(texts.contains(u"mic"_s));
}

TEST_F(SettingsTest, AnApplicationAddedOnTheSelectionPageGetsNoPill)
{
    const QString words = u"one two three"_s;
    // The pill shows over the editor to begin with.
    auto since = std::chrono::steady_clock::now();
    desktop.prepareEditor(words, 0);
    ASSERT_TRUE(desktop.waitForPanel(since)) << "no pill before the editor is listed";
    desktop.prepareEditor(words);

    ASSERT_TRUE(desktop.program.launchAgain()); // the main window
    ASSERT_TRUE(desktop.click(u"Settings"_s));
    ASSERT_TRUE(desktop.click(u"Selection"_s));
    ASSERT_TRUE(desktop.waitForText(u"No apps yet"_s));
    ASSERT_TRUE(desktop.click(u"Add App"_s));
    // The editor comes first by name; the program itself is never offered.
    QTest::qWait(500);
    desktop.input.tap("Down");
    desktop.input.tap("Return");
    ASSERT_TRUE(desktop.waitForText(u"Add another app"_s));
    QString editorName;
    for (const QString& text : shownTexts()) {
        if (text.startsWith(u"Remove "_s))
            editorName = text.mid(7);
    }
    EXPECT_TRUE(editorName.contains(u"field"_s, Qt::CaseInsensitive)) << editorName.toStdString();
    desktop.screenshot(u"settings-selection-editor"_s);
    desktop.input.tap("Escape");
    ASSERT_TRUE(waitForGone(u"Back to app"_s));

    since = std::chrono::steady_clock::now();
    desktop.prepareEditor(words, 0);
    EXPECT_FALSE(desktop.waitForPanel(since, 2000)) << "a pill over a listed application";
    desktop.prepareEditor(words);

    ASSERT_TRUE(desktop.program.launchAgain());
    ASSERT_TRUE(desktop.click(u"Settings"_s));
    ASSERT_TRUE(desktop.click(u"Remove "_s + editorName));
    ASSERT_TRUE(desktop.waitForText(u"No apps yet"_s));
    desktop.input.tap("Escape");
    ASSERT_TRUE(waitForGone(u"Back to app"_s));

    desktop.prepareEditor(words);
    QTest::qWait(1000); // the watcher follows the editor again
    since = std::chrono::steady_clock::now();
    desktop.prepareEditor(words, 0);
    EXPECT_TRUE(desktop.waitForPanel(since)) << "no pill once the editor was removed";
}

} // namespace
} // namespace ondrila::e2e
