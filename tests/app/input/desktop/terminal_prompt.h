#pragma once

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

namespace ondrila::test {

// A terminal whose shell writes the first `count` characters typed at its prompt to a file.
// `terminal` is the command that runs a program in it, up to the program ("xterm -e"); xterm
// binds no Ctrl+Shift+V: it pastes PRIMARY with Shift+Insert. `launcher` runs it (for example
// in a process-id namespace of its own).
class TerminalPrompt {
public:
    static inline const QStringList xterm {QStringLiteral("xterm"), QStringLiteral("-e")};
    // Debian's Xfce Terminal, a VTE terminal as GNOME Terminal, Tilix and Terminator; without
    // its server it needs no D-Bus service and stays one process.
    static inline const QStringList xfceTerminal {QStringLiteral("xfce4-terminal"), QStringLiteral("--disable-server"),
                                                  QStringLiteral("-x")};

    explicit TerminalPrompt(int count, const QStringList& terminal = xterm, const QStringList& launcher = {})
        : m_output(m_dir.filePath(QStringLiteral("typed")))
        , m_ready(m_dir.filePath(QStringLiteral("ready")))
    {
        const QString script
            = QStringLiteral("stty -icanon && touch '%3' && head -c %1 > '%2.part' && mv '%2.part' '%2'")
                  .arg(count)
                  .arg(m_output, m_ready);
        QStringList command = launcher + terminal;
        command << QStringLiteral("sh") << QStringLiteral("-c") << script;
        m_process.start(command.takeFirst(), command);
    }
    ~TerminalPrompt()
    {
        m_process.kill();
        m_process.waitForFinished(2000);
    }

    // The process started: the terminal, or its launcher.
    qint64 pid() const { return m_process.processId(); }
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

private:
    QTemporaryDir m_dir;
    QString m_output;
    QString m_ready;
    QProcess m_process;
};

} // namespace ondrila::test
