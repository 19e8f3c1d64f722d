#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace ondrila::e2e {

// Debian's CopyQ as the desktop's clipboard manager: it reads every new clipboard as it changes
// and keeps its text in a history, unless the contents are marked secret. Runs in a home of its
// own under a session name of its own, and is stopped by its process id, or with the test's process.
class ClipboardManager {
public:
    ClipboardManager();
    ~ClipboardManager();
    ClipboardManager(const ClipboardManager&) = delete;
    ClipboardManager& operator=(const ClipboardManager&) = delete;

    // Starts it and waits until it answers; false with the reason in `why`.
    bool start(QString& why);
    // The texts it keeps, newest first; absent when it does not answer.
    std::optional<QStringList> history();
    // Whether it keeps this text, within a few seconds of its copy.
    bool keeps(const QString& text);

private:
    // Runs one command of its command line against the running manager; its output.
    std::optional<QString> ask(const QStringList& arguments);
    QProcessEnvironment environment() const;

    QTemporaryDir m_home;
    const QString m_session;
    QProcess m_server;
};

} // namespace ondrila::e2e
