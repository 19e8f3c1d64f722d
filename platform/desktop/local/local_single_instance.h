#pragma once

#include "platform/desktop/single_instance.h"

#include <QPointer>

#include <chrono>

class QLocalServer;
class QLocalSocket;

namespace ondrila {

// The running instance listens on a local socket in the user's private runtime folder
// ("instance"), reachable by the user only. A message list travels as UTF-8 lines ended by an
// empty line and is answered with one byte once delivered. Frames above the size limit, lists
// or entries above theirs, and empty entries are dropped with their connection.
class LocalSingleInstance final : public SingleInstance {
    Q_OBJECT

public:
    static constexpr qint64 frameLimit = 256 * 1024;
    static constexpr qsizetype messageLimit = 64;
    static constexpr qsizetype messageLengthLimit = 8192;
    static constexpr std::chrono::milliseconds sendTimeout {3000};

    // The socket's name; empty for the user's private runtime folder.
    explicit LocalSingleInstance(QString socketPath = {}, QObject* parent = nullptr);
    ~LocalSingleInstance() override;

    // With no private folder, the process runs on its own (logged) and claims.
    bool claim() override;
    // Needs no application object: a later launch may hand over before it makes one.
    bool send(const QStringList& messages) override;

    QString socketPath() const { return m_socketPath; }

private:
    void accept();
    void read(QLocalSocket* socket);

    QString m_socketPath;
    QPointer<QLocalServer> m_server;
};

} // namespace ondrila
