#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QStringList>

#include <functional>

namespace ondrila {

class AppEnvironment;
class Updater;

// The program's life: starts the object graph and the updater, keeps the program running in the
// tray when a window is closed or an ordinary quit is asked for, ends it only for the tray's
// Quit, an update relaunch or a system quit (a termination signal, a Quit event such as the
// session manager's end), putting back what it changed first, and routes the URLs handed to it.
class AppDelegate : public QObject {
    Q_OBJECT

public:
    // The launch's messages to the running program: its URLs in order, or this one word.
    static inline const QString reopenMessage = QStringLiteral("reopen");

    // `exit` ends the event loop with a status (QCoreApplication::exit in the program);
    // `hasTray` tells whether the desktop shows the tray icon (and so its Quit).
    AppDelegate(AppEnvironment& environment, Updater& updater,
                std::function<void(int)> exit = [](int status) { QCoreApplication::exit(status); },
                std::function<bool()> hasTray = defaultHasTray, QObject* parent = nullptr);

    // The launch sequence; in a test host it does nothing. A login-item launch starts in the tray
    // only; any other opens the main window.
    void finishLaunching(bool loginItemLaunch);

    // Set by the tray's Quit and an update relaunch just before they ask to terminate.
    bool allowsTermination() const { return m_allowsTermination; }
    void setAllowsTermination(bool allows) { m_allowsTermination = allows; }

    // A request to end the program: ends it (after shutdown(), outside a test host) when
    // termination is allowed, inside a test host, or for a system quit; otherwise hides the
    // program into the tray. True when the program ends.
    bool requestTermination(bool systemQuit = false);
    // Whether a request above ended the program.
    bool isTerminating() const { return m_terminated; }
    // The tray's "Quit Ondrila".
    void quitFromTray();
    // The main window's "Quit Ondrila" (Ctrl+Q): hides into the tray, or ends the program on a
    // desktop without a tray, where nothing else could.
    void quitFromWindow();
    // Closes the settings sheet and the main window; the program stays in the tray.
    void hideToMenuBar();
    // The URLs handed to the program, in order: a billing return, a sign-in handoff, or
    // ignored (logged without its query).
    void handleOpenURLs(const QStringList& urls);
    // What a later launch sent: its URLs, or the reopen word (opens the main window when none
    // shows).
    void handleMessages(const QStringList& messages);

    // Hides the windows whose object name starts with "main".
    static void closeMainWindows();
    static bool hasVisibleMainWindow();

Q_SIGNALS:
    // Just before the event loop is asked to end.
    void terminating();

protected:
    // A Quit event sent to the application (the session manager's "Die", QCoreApplication::quit())
    // is a system quit, which no window may refuse.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool defaultHasTray();

    AppEnvironment& m_environment;
    Updater& m_updater;
    const std::function<void(int)> m_exit;
    const std::function<bool()> m_hasTray;
    bool m_allowsTermination = false;
    bool m_terminated = false;
};

} // namespace ondrila
