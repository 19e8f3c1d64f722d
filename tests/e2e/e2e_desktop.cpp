#include "tests/e2e/e2e_desktop.h"

#include "platform/secrets/keychain/keychain_store.h"
#include "tests/e2e/accessible_tree.h"
#include "tests/e2e/desktop_scale.h"
#include "tests/e2e/set_up_user.h"
#include "tests/e2e/virtual_microphone.h"
#include "tests/support/pcm_signal.h"
#include "tests/support/spin_until.h"

#include <QDBusInterface>
#include <QDBusVariant>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <sys/types.h>

namespace ondrila::e2e {
namespace {

// The accessibility switch as the bus launcher answers it now (the test may wait for it).
bool accessibilityEnabled()
{
    QDBusInterface properties(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                              QStringLiteral("org.freedesktop.DBus.Properties"), QDBusConnection::sessionBus());
    const QDBusMessage reply = properties.call(QStringLiteral("Get"), QStringLiteral("org.a11y.Status"), QStringLiteral("IsEnabled"));
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
           && reply.arguments().constFirst().value<QDBusVariant>().variant().toBool();
}

// Makes the browser command the handler of web links for a program with these XDG folders, as the
// entry `name`: xdg-open asks the desktop's handler before it looks at BROWSER (through `gio open`
// on GNOME), and both read a user's mimeapps.list and .desktop files before the system's.
bool makeDefaultBrowser(const QString& configHome, const QString& dataHome, const QString& browser,
                        const QString& name = QStringLiteral("ondrila-test-browser.desktop"))
{
    const QString applications = dataHome + QStringLiteral("/applications");
    if (!QDir().mkpath(configHome) || !QDir().mkpath(applications))
        return false;
    const auto write = [](const QString& path, const QString& text) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) == text.toUtf8().size();
    };
    const QString entry = QStringLiteral("[Desktop Entry]\nType=Application\nName=Test browser\nExec=%1 %u\n"
                                         "MimeType=x-scheme-handler/http;x-scheme-handler/https;text/html;\nNoDisplay=true\n")
                              .arg(browser);
    const QString defaults = QStringLiteral("[Default Applications]\nx-scheme-handler/http=%1\n"
                                            "x-scheme-handler/https=%1\ntext/html=%1\n")
                                 .arg(name);
    return write(applications + u'/' + name, entry) && write(configHome + QStringLiteral("/mimeapps.list"), defaults);
}

// The processes whose command line holds the text, but for the helpers a browser starts
// ("--type=…"), which end with it.
QList<pid_t> processesNaming(const QString& text)
{
    QList<pid_t> found;
    for (const QString& name : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isNumber = false;
        const pid_t pid = name.toInt(&isNumber);
        QFile file(QStringLiteral("/proc/%1/cmdline").arg(name));
        if (!isNumber || !file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray command = file.readAll();
        if (command.contains(text.toUtf8()) && !command.contains("--type="))
            found.append(pid);
    }
    return found;
}

// The programs of this build that were started with a link of theirs, whose command line the
// desktop's launch gave (the tests start the program without one).
QList<pid_t> programsStartedForLinks()
{
    QList<pid_t> found;
    const QString app = QFileInfo(QStringLiteral(ONDRILA_APP_PATH)).canonicalFilePath();
    for (const pid_t pid : processesNaming(QStringLiteral("ondrila://"))) {
        if (QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath() == app)
            found.append(pid);
    }
    return found;
}

} // namespace

EndToEndDesktop::EndToEndDesktop() = default;

EndToEndDesktop::~EndToEndDesktop()
{
    program.stop();
    for (const pid_t pid : programsStartedForLinks())
        ::kill(pid, SIGTERM);
    test::spinUntil([] { return programsStartedForLinks().isEmpty(); }, test::OndrilaProgram::timeoutMs);
    if (chromiumBrowser) {
        // The Chromium the desktop started for the program, and whatever the program started since.
        for (const pid_t pid : processesNaming(chromiumProfile()))
            ::kill(pid, SIGTERM);
        if (!test::spinUntil([&] { return processesNaming(chromiumProfile()).isEmpty(); }, 5000)) {
            for (const pid_t pid : processesNaming(chromiumProfile()))
                ::kill(pid, SIGKILL);
        }
    }
    if (m_accessibilityBefore)
        setAccessibility(*m_accessibilityBefore);
    try {
        removeSession();
    } catch (const KeychainError&) {
    }
}

bool EndToEndDesktop::start(QString& why)
{
    if (!panels.isOpen() || !input.isOpen()) {
        why = QStringLiteral("no X display");
        return false;
    }
    const DevServer::ListenResult listening = server.listen(ONDRILA_DEVSERVER_PORT);
    if (!listening.ok()) {
        why = QStringLiteral("the development server cannot listen on the program's port: ") + listening.error;
        return false;
    }
    server.setAcceptedTokens({DevServer::seededToken()}); // the token of the seeded sign-in
    server.setTranscript(QStringLiteral("and then some."));
    server.setExpectedTone(MarkerTone {.frequencyHz = toneHz, .minimumMs = toneMs / 2});
    try {
        if (signedIn && refreshableSession)
            seedRefreshableSession(server.state().accounts.front(), server.state().sessions);
        else if (signedIn)
            seedSignedInSession(server.state().accounts.front());
        else
            removeSession();
    } catch (const KeychainError& error) {
        why = error.description();
        return false;
    }
    if (const std::optional<WindowManagerFrame::Frame> frame = WindowManagerFrame::fromEnvironment();
        frame && !m_frame.apply(*frame, why))
        return false;
    if (qEnvironmentVariableIntValue("ONDRILA_TEST_COMPOSITOR") == 1 && !m_compositor.emplace().runs()) {
        why = QStringLiteral("xcompmgr did not start");
        return false;
    }
    editor.setEnvironment(qtEditorEnvironment());
    if (!editor.start()) {
        why = QStringLiteral("the editor did not start");
        return false;
    }
    if (onboardingDone && !writeOnboardingDone(program.settingsPath())) {
        why = QStringLiteral("the program's settings could not be written");
        return false;
    }
    // A user past the setup steps has the accessibility bus switched on; without it the program
    // sends them back to the steps instead of the pages.
    if (onboardingDone && !setAccessibility(true)) {
        why = QStringLiteral("the accessibility bus could not be switched on");
        return false;
    }
    if (accessibility) {
        m_accessibilityBefore = accessibilityEnabled();
        if (!setAccessibility(*accessibility)) {
            why = QStringLiteral("the accessibility switch could not be turned ") + (*accessibility ? QStringLiteral("on") : QStringLiteral("off"));
            return false;
        }
    }
    if (chromiumBrowser && !useChromium(why))
        return false;
    if (browserSteps) {
        if (!makeDefaultBrowser(program.configHome(), program.dataHome(), QStringLiteral(ONDRILA_TEST_BROWSER_PATH))) {
            why = QStringLiteral("the test browser could not be made the desktop's browser");
            return false;
        }
        for (const char* variable : {"BROWSER", "DEFAULT_BROWSER"})
            program.extraEnvironment.insert(QLatin1String(variable), QStringLiteral(ONDRILA_TEST_BROWSER_PATH));
        program.extraEnvironment.insert(QStringLiteral("ONDRILA_TEST_BROWSER_LOG"), browserLog());
        program.extraEnvironment.insert(QStringLiteral("ONDRILA_TEST_BROWSER_STEPS"), browserSteps->join(u','));
    }
    if (!program.start(programArguments)) {
        why = program.log();
        return false;
    }
    panels.watchProcess(program.pid());
    // Signed in once the account has been fetched with the seeded token.
    if (signedIn && !test::spinUntil([&] { return !requestsTo(QStringLiteral("/v1/me")).isEmpty(); }, 10000)) {
        why = QStringLiteral("the program never asked for the account:\n") + program.log();
        return false;
    }
    return true;
}

bool EndToEndDesktop::restart(QString& why)
{
    program.stop();
    if (!program.start(programArguments)) {
        why = program.log();
        return false;
    }
    panels.watchProcess(program.pid());
    return true;
}

bool EndToEndDesktop::setAccessibility(bool enabled)
{
    QDBusInterface properties(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                              QStringLiteral("org.freedesktop.DBus.Properties"), QDBusConnection::sessionBus());
    const QDBusMessage reply = properties.call(QStringLiteral("Set"), QStringLiteral("org.a11y.Status"),
                                               QStringLiteral("IsEnabled"), QVariant::fromValue(QDBusVariant(enabled)));
    return reply.type() == QDBusMessage::ReplyMessage && accessibilityEnabled() == enabled;
}

EndToEndDesktop::TimePoint EndToEndDesktop::pressTrigger(const char* with)
{
    const TimePoint down = input.press("Control_R");
    if (with)
        input.tap(with);
    input.release("Control_R");
    return down;
}

EndToEndDesktop::TimePoint EndToEndDesktop::pressDictate()
{
    return pressTrigger(nullptr);
}

EndToEndDesktop::TimePoint EndToEndDesktop::pressEdit()
{
    return pressTrigger("Shift_L");
}

EndToEndDesktop::TimePoint EndToEndDesktop::pressAsk()
{
    return pressTrigger("space");
}

EndToEndDesktop::TimePoint EndToEndDesktop::pressEscape()
{
    return input.tap("Escape");
}

void EndToEndDesktop::type(const QString& text)
{
    for (const QChar character : text) {
        const bool upper = character.isUpper();
        const QByteArray key = character == u' '   ? QByteArray("space")
                               : character == u',' ? QByteArray("comma")
                                                   : QByteArray(1, character.toLower().toLatin1());
        if (upper)
            input.press("Shift_L");
        input.tap(key.constData());
        if (upper)
            input.release("Shift_L");
    }
}

std::optional<PanelWatch::Change> EndToEndDesktop::waitForPanel(TimePoint since, int timeoutMs)
{
    return panels.waitForMap(since, std::chrono::milliseconds(timeoutMs));
}

bool EndToEndDesktop::speak()
{
    constexpr int pauseMs = 150;
    return playIntoMicrophone(silencePcm(pauseMs) + tonePcm(toneMs, toneHz) + silencePcm(pauseMs));
}

void EndToEndDesktop::prepareEditor(const QString& text, std::optional<int> selectFrom)
{
    const QString field = QString::fromLatin1(editorField);
    editor.command(QStringLiteral("set %1 %2").arg(field, text));
    if (selectFrom)
        editor.command(QStringLiteral("select %1 %2 %3").arg(field).arg(*selectFrom).arg(text.size()));
    else
        editor.command(QStringLiteral("caret %1 %2").arg(field).arg(text.size()));
    editor.command(QStringLiteral("focus ") + field);
    // The window manager activates the editor's window a moment later.
    if (!test::spinUntil([&] { return panels.activeProcess() == editor.pid(); }, 5000))
        qWarning("The editor's window did not become active");
}

bool EndToEndDesktop::switchEditor(Editor kind)
{
    editor.quit();
    m_editorKind = kind;
    editor.setEnvironment(kind == Editor::qt ? qtEditorEnvironment() : gtkEditorEnvironment());
    switch (kind) {
    case Editor::qt:
        return editor.start();
    case Editor::gtk3:
        return editor.start({}, QStringLiteral(ONDRILA_GTK_FIELD_APP_PATH));
    case Editor::gtk4:
        // GTK 4 joins the accessibility bus's registry only after its window shows.
        return editor.start({}, QStringLiteral(ONDRILA_GTK4_FIELD_APP_PATH))
               && test::spinUntil([&] { return AccessibleTree(editor.pid()).applicationCount() > 0; }, patienceMs);
    }
    return false;
}

qreal EndToEndDesktop::editorScale() const
{
    return m_editorKind == Editor::qt ? e2e::editorScale() : gtkEditorScale();
}

std::optional<QRect> EndToEndDesktop::editorTextBounds()
{
    if (m_editorKind != Editor::gtk4)
        return AccessibleTree(editor.pid(), editorScale()).textBounds(QString::fromLatin1(editorField));
    const QStringList numbers = editor.command(QStringLiteral("bounds ") + QString::fromLatin1(editorField)).split(u' ');
    if (numbers.size() != 4)
        return std::nullopt;
    return QRect(numbers[0].toInt(), numbers[1].toInt(), numbers[2].toInt(), numbers[3].toInt());
}

bool EndToEndDesktop::waitForEditorText(const QString& expected, int timeoutMs)
{
    // Each question holds this thread and the editor's GUI thread, where the program's own
    // questions to the editor are answered: it is asked every 10 ms, not at every turn of the loop.
    constexpr int everyMs = 10;
    QElapsedTimer sinceAsked;
    const auto shows = [&] {
        if (sinceAsked.isValid() && sinceAsked.elapsed() < everyMs)
            return false;
        sinceAsked.start();
        return editorText() == expected;
    };
    return test::spinUntil(shows, timeoutMs, everyMs);
}

EndToEndDesktop::TimePoint EndToEndDesktop::editorChangedAt()
{
    const qint64 nanoseconds = editor.command(QStringLiteral("changed ") + QString::fromLatin1(editorField)).toLongLong();
    return TimePoint(std::chrono::duration_cast<TimePoint::duration>(std::chrono::nanoseconds(nanoseconds)));
}

bool EndToEndDesktop::click(const QString& accessibleName, int timeoutMs)
{
    std::optional<QRect> place;
    if (!test::spinUntil([&] { return (place = AccessibleTree(program.pid()).find(accessibleName)).has_value(); },
                         timeoutMs))
        return false;
    return clickWhenReached(place->center(), timeoutMs);
}

bool EndToEndDesktop::click(const QString& accessibleName, const QString& within, int timeoutMs)
{
    std::optional<QRect> place;
    const auto find = [&] {
        const AccessibleTree tree(program.pid());
        const std::optional<QRect> outer = tree.find(within);
        for (const QRect& rect : outer ? tree.findAll(accessibleName) : QList<QRect>()) {
            if (outer->contains(rect.center()))
                place = rect;
        }
        return place.has_value();
    };
    if (!test::spinUntil(find, timeoutMs))
        return false;
    return clickWhenReached(place->center(), timeoutMs);
}

bool EndToEndDesktop::clickWhenReached(QPoint point, int timeoutMs)
{
    // The bus gives an element's place before a panel coming in has grown over it.
    if (!test::spinUntil([&] { return input.reaches(point, program.pid()); }, timeoutMs))
        return false;
    input.click(point);
    return true;
}

bool EndToEndDesktop::clickInChromium(const QString& accessibleName, const std::function<bool()>& took, int timeoutMs)
{
    QElapsedTimer elapsed;
    elapsed.start();
    const auto left = [&] { return std::max<int>(0, timeoutMs - static_cast<int>(elapsed.elapsed())); };
    while (left() > 0) {
        std::optional<QRect> place;
        qint64 browser = 0;
        const auto find = [&] {
            for (const pid_t pid : processesNaming(chromiumProfile())) {
                if ((place = AccessibleTree(pid).find(accessibleName))) {
                    browser = pid;
                    return true;
                }
            }
            return false;
        };
        if (!test::spinUntil(find, left()) || !test::spinUntil([&] { return input.reaches(place->center(), browser); }, left()))
            return false;
        input.click(place->center());
        if (test::spinUntil(took, std::min(3000, left())))
            return true;
    }
    return false;
}

bool EndToEndDesktop::waitForShowing(const QString& accessibleName, int timeoutMs)
{
    return test::spinUntil([&] { return AccessibleTree(program.pid()).find(accessibleName).has_value(); },
                           timeoutMs);
}

bool EndToEndDesktop::waitForText(const QString& text, int timeoutMs)
{
    return test::spinUntil([&] { return AccessibleTree(program.pid()).texts().contains(text); }, timeoutMs);
}

bool EndToEndDesktop::isSelected(const QString& accessibleName)
{
    return AccessibleTree(program.pid()).isSelected(accessibleName);
}

bool EndToEndDesktop::isEnabled(const QString& accessibleName)
{
    return AccessibleTree(program.pid()).isEnabled(accessibleName);
}

bool EndToEndDesktop::useChromium(QString& why)
{
    // As root Chromium runs only without its sandbox; the rest keeps it off the network. The
    // accessibility flag shows its pages on the bus.
    const QString command = QStringLiteral("chromium --no-sandbox --disable-gpu --no-first-run --no-default-browser-check "
                                           "--disable-background-networking --disable-component-update --disable-sync "
                                           "--password-store=basic --force-renderer-accessibility --user-data-dir=")
                            + chromiumProfile();
    const QString preferences = chromiumProfile() + QStringLiteral("/Default/Preferences");
    const QByteArray allowed = QStringLiteral("{\"protocol_handler\":{\"allowed_origin_protocol_pairs\":"
                                              "{\"http://127.0.0.1:%1\":{\"ondrila\":true}}}}")
                                   .arg(ONDRILA_DEVSERVER_PORT)
                                   .toUtf8();
    QFile file(preferences);
    if (!QDir().mkpath(QFileInfo(preferences).path()) || !file.open(QIODevice::WriteOnly) || file.write(allowed) != allowed.size()
        || !makeDefaultBrowser(program.configHome(), program.dataHome(), command, QStringLiteral("ondrila-test-chromium.desktop"))) {
        why = QStringLiteral("Chromium could not be made the desktop's browser");
        return false;
    }
    // Without a handler, xdg-open would try the browsers it knows.
    program.extraEnvironment.insert(QStringLiteral("BROWSER"), QStringLiteral("false"));
    return true;
}

QString EndToEndDesktop::chromiumProfile() const
{
    return m_browserFolder.filePath(QStringLiteral("chromium"));
}

QString EndToEndDesktop::desktopDefault(const QString& type) const
{
    QProcess query;
    query.setProcessEnvironment(program.process().processEnvironment());
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), type});
    query.waitForFinished(10000);
    return QString::fromUtf8(query.readAllStandardOutput()).trimmed();
}

bool EndToEndDesktop::openInTestBrowser(const QUrl& page, const QStringList& steps)
{
    QProcessEnvironment environment = program.process().processEnvironment();
    environment.insert(QStringLiteral("ONDRILA_TEST_BROWSER_STEPS"), steps.join(u','));
    QProcess browser;
    browser.setProcessEnvironment(environment);
    // What the browser starts outlives it: not on pipes that end with it.
    browser.setStandardOutputFile(QProcess::nullDevice());
    browser.setStandardErrorFile(QProcess::nullDevice());
    browser.start(QStringLiteral(ONDRILA_TEST_BROWSER_PATH), {page.toString(QUrl::FullyEncoded)});
    // The development server answers in this process meanwhile.
    const bool ended = test::spinUntil([&] { return browser.state() == QProcess::NotRunning; }, patienceMs);
    return ended && browser.exitStatus() == QProcess::NormalExit && browser.exitCode() == 0;
}

qint64 EndToEndDesktop::programStartedForALink() const
{
    const QList<pid_t> programs = programsStartedForLinks();
    return programs.isEmpty() ? 0 : programs.constFirst();
}

QString EndToEndDesktop::browserLog() const
{
    return m_browserFolder.filePath(QStringLiteral("visits.log"));
}

QStringList EndToEndDesktop::browserVisits() const
{
    QFile log(browserLog());
    if (!log.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

QList<DevRequest> EndToEndDesktop::requestsTo(const QString& path) const
{
    QList<DevRequest> found;
    for (const DevRequest& request : server.requests()) {
        if (request.path == path)
            found.append(request);
    }
    return found;
}

void EndToEndDesktop::screenshot(const QString& name)
{
    QTest::qWait(400); // the panels' entrance animations end

    // A scaled, framed or two-monitor run's pictures go into a folder of their own; they show the
    // editors' monitor.
    QString path = name;
    if (const std::optional<WindowManagerFrame::Frame> frame = WindowManagerFrame::fromEnvironment())
        path = QStringLiteral("framed-%1/at-%2x-editors-at-%3x/").arg(frame->side).arg(desktopScale()).arg(editorScale()) + name;
    else if (QGuiApplication::screens().size() > 1) {
        // A run that gives each monitor its own ratio names them: "L=1;R=2" adds "-L1-R2".
        QString factors = qEnvironmentVariable("QT_SCREEN_SCALE_FACTORS");
        factors.remove(u'=').replace(u';', u'-');
        path = QStringLiteral("two-monitors/at-%1x-editors-at-%2x%3/")
                   .arg(desktopScale())
                   .arg(editorScale())
                   .arg(factors.isEmpty() ? QString() : u'-' + factors)
               + name;
    }
    else if (desktopScale() != 1)
        path = QStringLiteral("at-%1x/").arg(desktopScale()) + name;
    const QDir folder(QStringLiteral(ONDRILA_E2E_OUTPUT_DIR));
    folder.mkpath(QFileInfo(path).path()); // a name may go into a folder of its own
    if (QScreen* screen = QGuiApplication::screenAt(editorsMonitor().topLeft()))
        screen->grabWindow(0).save(folder.filePath(path + QStringLiteral(".png")));
}

} // namespace ondrila::e2e
