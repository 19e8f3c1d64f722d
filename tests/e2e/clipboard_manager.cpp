#include "tests/e2e/clipboard_manager.h"

#include "tests/support/ends_with_test.h"
#include "tests/support/spin_until.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <signal.h>

namespace ondrila::e2e {

ClipboardManager::ClipboardManager()
    : m_session(QStringLiteral("ondrila%1").arg(QCoreApplication::applicationPid() % 100000))
{
}

ClipboardManager::~ClipboardManager()
{
    if (m_server.state() == QProcess::NotRunning)
        return;
    ::kill(pid_t(m_server.processId()), SIGTERM);
    if (!m_server.waitForFinished(3000)) {
        m_server.kill();
        m_server.waitForFinished(1000);
    }
}

QProcessEnvironment ClipboardManager::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), m_home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral(".config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral(".local/share")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return environment;
}

bool ClipboardManager::start(QString& why)
{
    // Set up as its users do to keep password managers' copies out of its history: contents that
    // carry the password-manager hint are ignored.
    const QString folder = m_home.filePath(QStringLiteral(".config/copyq-%1").arg(m_session));
    QFile commands(QStringLiteral("%1/copyq-%2-commands.ini").arg(folder, m_session));
    if (!QDir().mkpath(folder) || !commands.open(QIODevice::WriteOnly)
        || commands.write("[Commands]\n"
                          "1\\Automatic=true\n"
                          "1\\Command=\"copyq: ignore()\"\n"
                          "1\\Input=x-kde-passwordManagerHint\n"
                          "1\\Name=Ignore password managers' copies\n"
                          "size=1\n")
               < 0) {
        why = QStringLiteral("copyq's commands could not be written: ") + commands.errorString();
        return false;
    }
    commands.close();
    m_server.setProcessEnvironment(environment());
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_server.setStandardOutputFile(QProcess::nullDevice());
    test::endWithTest(m_server);
    // The long form of the option names no session when it starts the server.
    m_server.start(QStringLiteral("copyq"), {QStringLiteral("-s"), m_session});
    if (!m_server.waitForStarted(5000)) {
        why = QStringLiteral("copyq did not start: ") + m_server.errorString();
        return false;
    }
    if (!test::spinUntil([&] { return history().has_value(); }, 15000)) {
        why = QStringLiteral("copyq never answered");
        return false;
    }
    return true;
}

std::optional<QString> ClipboardManager::ask(const QStringList& arguments)
{
    QProcess client;
    client.setProcessEnvironment(environment());
    client.start(QStringLiteral("copyq"), QStringList {QStringLiteral("-s"), m_session} + arguments);
    // The client waits on the manager, which may be waiting on this process's clipboard.
    if (!test::spinUntil([&] { return client.state() == QProcess::NotRunning; }, 5000)) {
        client.kill();
        client.waitForFinished(1000);
        return std::nullopt;
    }
    if (client.exitStatus() != QProcess::NormalExit || client.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(client.readAllStandardOutput());
}

std::optional<QStringList> ClipboardManager::history()
{
    const std::optional<QString> count = ask({QStringLiteral("count")});
    bool ok = false;
    const int size = count ? count->trimmed().toInt(&ok) : 0;
    if (!ok)
        return std::nullopt;
    QStringList texts;
    for (int row = 0; row < size; ++row) {
        const std::optional<QString> text = ask({QStringLiteral("read"), QString::number(row)});
        if (!text)
            return std::nullopt;
        texts.append(*text);
    }
    return texts;
}

bool ClipboardManager::keeps(const QString& text)
{
    return test::spinUntil(
        [&] {
            const std::optional<QStringList> texts = history();
            return texts && texts->contains(text);
        },
        5000);
}

} // namespace ondrila::e2e
