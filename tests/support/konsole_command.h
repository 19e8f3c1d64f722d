#pragma once

#include <QString>
#include <QStringList>

namespace ondrila::test {

// The command that runs a program in a Konsole of its own (`--separate`), in the process started
// (`--nofork`), on the accessibility bus as every Qt program of the tests, its shell running
// `commands` first (what they print fills its screen and scrollback): a terminal for
// TerminalPrompt.
inline QStringList konsoleAfter(const QString& commands)
{
    return {QStringLiteral("env"),      QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"),
            QStringLiteral("konsole"),  QStringLiteral("--separate"),
            QStringLiteral("--nofork"), QStringLiteral("-e"),
            QStringLiteral("sh"),       QStringLiteral("-c"),
            commands + QStringLiteral("; exec \"$0\" \"$@\"")};
}

} // namespace ondrila::test
