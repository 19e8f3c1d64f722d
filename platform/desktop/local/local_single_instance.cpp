#include "platform/desktop/local/local_single_instance.h"

#include "platform/desktop/local/private_runtime_folder.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QScopeGuard>

#include <cerrno>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace ondrila {

namespace {

Q_LOGGING_CATEGORY(lcInstance, "com.ondrila.app.instance")

constexpr char delivered = '1';

bool acceptable(const QStringList& messages)
{
    if (messages.size() > LocalSingleInstance::messageLimit)
        return false;
    for (const QString& message : messages) {
        if (message.isEmpty() || message.size() > LocalSingleInstance::messageLengthLimit
            || message.contains(u'\n'))
            return false;
    }
    return true;
}

} // namespace

LocalSingleInstance::LocalSingleInstance(QString socketPath, QObject* parent)
    : SingleInstance(parent)
    , m_socketPath(std::move(socketPath))
{
    if (m_socketPath.isEmpty()) {
        if (const auto folder = privateRuntimeFolder())
            m_socketPath = *folder + QStringLiteral("/instance");
    }
}

LocalSingleInstance::~LocalSingleInstance()
{
    if (m_server)
        m_server->close();
}

bool LocalSingleInstance::claim()
{
    if (m_server)
        return true;
    if (m_socketPath.isEmpty()) {
        qCWarning(lcInstance) << "No private runtime folder; running without a single instance";
        return true;
    }
    QLocalSocket probe;
    probe.connectToServer(m_socketPath);
    if (probe.waitForConnected(500))
        return false;
    QLocalServer::removeServer(m_socketPath); // a socket file left by a process that ended
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(m_socketPath)) {
        qCWarning(lcInstance) << "Cannot listen for other launches:" << server->errorString();
        delete server;
        return true;
    }
    m_server = server;
    connect(server, &QLocalServer::newConnection, this, &LocalSingleInstance::accept);
    return true;
}

bool LocalSingleInstance::send(const QStringList& messages)
{
    if (m_socketPath.isEmpty() || !acceptable(messages))
        return false;
    // Plain socket calls: a later launch hands over before it has made an application object.
    const QByteArray path = QFile::encodeName(m_socketPath);
    sockaddr_un address {};
    if (path.size() >= qsizetype(sizeof address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const auto closeSocket = qScopeGuard([fd] { ::close(fd); });
    // Each wait, the connection's included, gives up after the send timeout.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(sendTimeout);
    const timeval timeout {seconds.count(), long(std::chrono::microseconds(sendTimeout - seconds).count())};
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return false;
    const QByteArray frame = messages.join(u'\n').toUtf8() + "\n\n";
    for (qsizetype written = 0; written < frame.size();) {
        const ssize_t sent = ::send(fd, frame.constData() + written, size_t(frame.size() - written), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        written += sent;
    }
    char answer = 0;
    ssize_t received = 0;
    do {
        received = ::recv(fd, &answer, 1, 0);
    } while (received < 0 && errno == EINTR);
    return received == 1 && answer == delivered;
}

void LocalSingleInstance::accept()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
        read(socket);
    }
}

void LocalSingleInstance::read(QLocalSocket* socket)
{
    if (socket->bytesAvailable() > frameLimit) {
        qCWarning(lcInstance) << "Dropped an oversized message from another launch";
        socket->abort();
        return;
    }
    const QByteArray pending = socket->peek(frameLimit);
    const qsizetype end = pending.indexOf("\n\n");
    if (end < 0)
        return;
    const QByteArray frame = socket->read(end + 2).chopped(2);
    const QStringList messages = QString::fromUtf8(frame).split(u'\n');
    if (!acceptable(messages)) {
        qCWarning(lcInstance) << "Dropped an oversized message from another launch";
        socket->abort();
        return;
    }
    socket->putChar(delivered);
    socket->flush();
    Q_EMIT messagesReceived(messages);
}

} // namespace ondrila
