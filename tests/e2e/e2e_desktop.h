#pragma once

#include "devserver/dev_server.h"
#include "tests/e2e/desktop_input.h"
#include "tests/support/ondrila_program.h"
#include "tests/e2e/panel_watch.h"
#include "tests/e2e/window_manager_frame.h"
#include "tests/support/compositor.h"
#include "tests/support/field_app.h"

#include <QJsonObject>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>

namespace ondrila::e2e {

// The whole program on the test desktop: the development server in this process on the port the
// program was built for, a signed-in session for its account in the keyring, the text-field
// program as the user's editor (its "notes" field focused, at the editors' scale), and Ondrila
// itself, driven with key presses and clicks as a person would. Where the tests' environment asks
// for a window-manager frame (ONDRILA_TEST_WM_FRAME), every window has it while the desktop runs;
// where it asks for a compositor (ONDRILA_TEST_COMPOSITOR=1), one runs while the desktop does.
class EndToEndDesktop {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    static constexpr const char* editorField = "notes";
    // How long a wait for what the user would see next may take: enough for a busy two-core machine.
    static constexpr int patienceMs = 20000;
    // The same for what goes through Chromium: its start, and xdg-open's lookups of each link.
    static constexpr int chromiumPatienceMs = 60000;
    // The marker tone that every recording plays and the server expects.
    static constexpr double toneHz = 1000;
    static constexpr int toneMs = 800;

    EndToEndDesktop();
    ~EndToEndDesktop();

    // Everything started and signed in; otherwise false with the reason in `why`.
    bool start(QString& why);

    // Set before start(): the first run's onboarding is already complete.
    bool onboardingDone = false;
    // Set before start(): false starts the program signed out, with nothing in the keyring.
    bool signedIn = true;
    // Set before start(): the session in the keyring is one the server can refresh, which the
    // program does when the server refuses its token.
    bool refreshableSession = false;
    // Set before start(): the program opens web pages with the test browser, which follows the
    // links with these ids and hands the program URL it reaches to the desktop (xdg-open), which
    // opens it with the handler the program made itself.
    std::optional<QStringList> browserSteps;
    // Set before start(): Debian's Chromium is the desktop's browser instead (through an entry of
    // the home's, with the flags Chromium needs as root and off the network), its profile letting
    // the development server's pages open the program's links without asking, as after a user's
    // "Always allow". No other browser stands behind it. It is stopped with the desktop.
    bool chromiumBrowser = false;
    // Set before start(): the desktop's accessibility switch as the test needs it (off on a fresh
    // desktop). The desktop puts the switch back as it found it when it goes.
    std::optional<bool> accessibility;
    // Set before start(): further launch arguments of the program ("--login-item").
    QStringList programArguments;

    // Quits the program and starts it again in the same home, as a user would; otherwise false
    // with the reason in `why`.
    bool restart(QString& why);
    // Turns the desktop's accessibility switch (the AT-SPI bus's IsEnabled) on or off.
    static bool setAccessibility(bool enabled);

    // The default shortcuts: Dictate is a tap of Right Ctrl, Edit adds Shift, Ask adds Space.
    // Each returns the moment of the trigger's key-down.
    TimePoint pressDictate();
    TimePoint pressEdit();
    TimePoint pressAsk();
    TimePoint pressEscape();
    // Types plain ASCII letters, spaces and commas into the focused field.
    void type(const QString& text);

    // The first panel of the program on screen since `since`.
    std::optional<PanelWatch::Change> waitForPanel(TimePoint since, int timeoutMs = patienceMs);
    // Plays the marker tone into the microphone, to its end.
    bool speak();

    enum class Editor { qt, gtk3, gtk4 };
    // Starts that editor, at the editors' scale, in place of the one running.
    bool switchEditor(Editor kind);
    Editor editorKind() const { return m_editorKind; }
    // The scale the editor runs at: GTK's is a whole number.
    qreal editorScale() const;
    // Where the editor shows its selection, or its caret one pixel wide after the character before
    // it, in device pixels: as the bus tells it, or as the GTK 4 editor, which has no screen
    // coordinates there, lays it out.
    std::optional<QRect> editorTextBounds();

    // Sets the editor's text, puts its caret at the end (or selects [selectFrom, end)) and gives
    // it the keyboard focus.
    void prepareEditor(const QString& text, std::optional<int> selectFrom = std::nullopt);
    QString editorText() { return editor.text(QString::fromLatin1(editorField)); }
    bool waitForEditorText(const QString& expected, int timeoutMs = patienceMs);
    // When the editor's text last changed, on the steady clock.
    TimePoint editorChangedAt();

    // Waits until an element with this accessible name shows in one of the program's windows,
    // and clicks its centre.
    bool click(const QString& accessibleName, int timeoutMs = patienceMs);
    // The same for the element with this name that lies inside the element named `within` (the
    // "Subscribe" of the "Pro plan" card).
    bool click(const QString& accessibleName, const QString& within, int timeoutMs = patienceMs);
    bool waitForShowing(const QString& accessibleName, int timeoutMs = patienceMs);
    // With chromiumBrowser: waits until an element with this accessible name shows in a page of
    // that Chromium's, and clicks its centre until `took` holds. Chromium's bar about its
    // --no-sandbox flag can come in above a page already shown and move it down after the bus gave
    // the element's place: each try finds the element again.
    bool clickInChromium(const QString& accessibleName, const std::function<bool()>& took, int timeoutMs = patienceMs);
    // Waits until one of the program's showing elements has this name or text.
    bool waitForText(const QString& text, int timeoutMs = patienceMs);

    // The history entries the server holds, newest first, and the requests it received on a path.
    QList<QJsonObject> history() { return server.state().userData.history; }
    QList<DevRequest> requestsTo(const QString& path) const;

    // Whether the showing element with this accessible name is in the selected state, or enabled.
    bool isSelected(const QString& accessibleName);
    bool isEnabled(const QString& accessibleName);
    // The pages the test browser opened, in order (see browserSteps).
    QStringList browserVisits() const;
    // What `xdg-mime query default <type>` prints in the program's environment.
    QString desktopDefault(const QString& type) const;
    // Opens the page in the test browser, in the program's environment, as the user opens it
    // again, following the links with these ids; true once the browser ended without an error.
    // The program's link it reaches goes to the desktop.
    bool openInTestBrowser(const QUrl& page, const QStringList& steps);
    // The program the desktop started for a link while none ran; 0 for none. It is stopped with
    // the desktop.
    qint64 programStartedForALink() const;

    // Saves a picture of the whole screen as <name>.png in the test output folder.
    void screenshot(const QString& name);

    DevServer server;
    test::FieldApp editor;
    test::OndrilaProgram program;
    PanelWatch panels;
    DesktopInput input;

private:
    TimePoint pressTrigger(const char* with);
    // Clicks there once a click would reach one of the program's windows.
    bool clickWhenReached(QPoint point, int timeoutMs);
    QString browserLog() const;
    bool useChromium(QString& why);
    QString chromiumProfile() const;

    WindowManagerFrame m_frame;
    std::optional<test::Compositor> m_compositor;
    Editor m_editorKind = Editor::qt;
    QTemporaryDir m_browserFolder;
    std::optional<bool> m_accessibilityBefore; // the switch as start() found it, when it changed it
};

} // namespace ondrila::e2e
