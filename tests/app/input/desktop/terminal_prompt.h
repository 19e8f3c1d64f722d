#pragma once

#include "tests/support/ends_with_test.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

#include <signal.h>

namespace ondrila::test {

// A terminal whose shell writes the first `count` characters typed at its prompt to a file.
// `terminal` is the command that runs a program in it, up to the program ("xterm -e"); xterm
// binds no Ctrl+Shift+V: it pastes PRIMARY with Shift+Insert. `launcher` runs it (for example
// in a process-id namespace of its own). Both end with the test's process, however it ends: the
// process started is killed with it, and the shell (which a terminal's server runs) ends itself
// once the test's process has gone.
class TerminalPrompt {
public:
    static inline const QStringList xterm {QStringLiteral("xterm"), QStringLiteral("-e")};
    // Debian's Xfce Terminal, a VTE terminal as GNOME Terminal, Tilix and Terminator; without
    // its server it needs no D-Bus service and stays one process.
    static inline const QStringList xfceTerminal {QStringLiteral("xfce4-terminal"), QStringLiteral("--disable-server"),
                                                  QStringLiteral("-x")};
    // GNOME Terminal: its windows, and the shell, belong to its server, which D-Bus starts.
    static inline const QStringList gnomeTerminal {QStringLiteral("gnome-terminal"), QStringLiteral("--wait"),
                                                   QStringLiteral("--")};
    // KDE's terminal (Qt 5), on the accessibility bus as every Qt program of the tests.
    static inline const QStringList konsole {QStringLiteral("env"), QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"),
                                             QStringLiteral("konsole"), QStringLiteral("-e")};

    explicit TerminalPrompt(int count, const QStringList& terminal = xterm, const QStringList& launcher = {})
        : m_output(m_dir.filePath(QStringLiteral("typed")))
        , m_ready(m_dir.filePath(QStringLiteral("ready")))
        , m_shell(m_dir.filePath(QStringLiteral("shell")))
        , m_launched(!launcher.isEmpty())
    {
        // dd writes each character as it comes, where head would keep them until the last.
        QString script = QStringLiteral("echo $$ $PPID > '%4' && stty -icanon && touch '%3' && dd bs=1 count=%1 "
                                        "of='%2.part' 2>/dev/null && mv '%2.part' '%2'")
                             .arg(count)
                             .arg(m_output, m_ready, m_shell);
        // In a namespace of its own the shell cannot see the test's process: the launcher ends it.
        if (!m_launched)
            script.prepend(
                QStringLiteral("(while kill -0 $$; do kill -0 %1 || kill -KILL $$; sleep 1; done) 2>/dev/null & ")
                    .arg(QCoreApplication::applicationPid()));
        QStringList command = launcher + terminal;
        command << QStringLiteral("sh") << QStringLiteral("-c") << script;
        endWithTest(m_process);
        m_process.start(command.takeFirst(), command);
    }
    ~TerminalPrompt()
    {
        // The shell first: a terminal's server outlives the process started.
        if (const std::optional<qint64> shell = shellPid())
            ::kill(pid_t(*shell), SIGKILL);
        m_process.kill();
        m_process.waitForFinished(2000);
    }

    // The process started: the terminal, or its launcher.
    qint64 pid() const { return m_process.processId(); }
    // The shell's process, once it runs.
    std::optional<qint64> shellPid() const { return written(0); }
    // The process of the terminal's window: the shell's parent (GNOME Terminal's server, not the
    // process started), once the shell runs.
    std::optional<qint64> windowPid() const { return written(1); }
    // The shell reads each character as it is typed.
    bool ready() const { return QFile::exists(m_ready); }
    // What the shell read, once it has written all of it.
    std::optional<QString> typed() const
    {
        QFile file(m_output);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return QString::fromUtf8(file.readAll());
    }
    // What the shell has read so far.
    QString typedSoFar() const
    {
        QFile file(m_output + QStringLiteral(".part"));
        if (const std::optional<QString> all = typed())
            return *all;
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private:
    // The shell's process (0) or its parent's (1), as the shell wrote them; none under a launcher,
    // whose process ids may be of a namespace of their own.
    std::optional<qint64> written(int which) const
    {
        QFile file(m_shell);
        if (m_launched || !file.open(QIODevice::ReadOnly))
            return std::nullopt;
        const QList<QByteArray> pids = file.readAll().simplified().split(' ');
        bool ok = false;
        const qint64 pid = pids.size() == 2 ? pids[which].toLongLong(&ok) : 0;
        return ok ? std::optional(pid) : std::nullopt;
    }

    QTemporaryDir m_dir;
    QString m_output;
    QString m_ready;
    QString m_shell;
    bool m_launched;
    QProcess m_process;
};

} // namespace ondrila::test
