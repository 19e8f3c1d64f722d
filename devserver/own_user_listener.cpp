#include "devserver/own_user_listener.h"

#include "devserver/dev_answers.h"
#include "devserver/peer_access.h"

#include <QDebug>
#include <QTcpSocket>
#include <QTimer>

#include <chrono>

#include <sys/socket.h>
#include <unistd.h>

namespace ondrila {
namespace {

// How long a refused peer may take to read the answer and close its end.
constexpr std::chrono::seconds kRefusalLinger{5};

QString refusalReason(const PeerAccess& access, uint serverUid)
{
    if (!access.peerUid)
        return QStringLiteral("the user it comes from cannot be told");
    return QStringLiteral("it comes from uid %1, and this server answers only uid %2").arg(*access.peerUid).arg(serverUid);
}

// Answers 403 and closes the connection once the peer has it: the sending side is shut when the
// answer is out, and what the peer still sends is dropped until it closes, so that no reset
// overtakes the answer.
void refuse(QTcpSocket* socket)
{
    HttpReply reply = errorReply(403);
    reply.addField("Connection", "close");
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [socket] {
        if (socket->bytesToWrite() == 0)
            ::shutdown(static_cast<int>(socket->socketDescriptor()), SHUT_WR);
    });
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(kRefusalLinger, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
    socket->write(reply.whole());
}

} // namespace

OwnUserListener::OwnUserListener(QObject* parent)
    : QTcpServer(parent)
    , m_uid(::geteuid())
{
}

void OwnUserListener::incomingConnection(qintptr descriptor)
{
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        ::close(static_cast<int>(descriptor));
        socket->deleteLater();
        return;
    }
    const SocketEndpoint peer{socket->peerAddress(), socket->peerPort()};
    const PeerAccess access =
        decidePeerAccess(readSocketTables(), peer, {socket->localAddress(), socket->localPort()}, m_uid);
    if (access.allowed) {
        addPendingConnection(socket);
        return;
    }
    qWarning().noquote() << QStringLiteral("Refused the connection from %1:%2 with 403: %3.")
                                .arg(peer.address.toString())
                                .arg(peer.port)
                                .arg(refusalReason(access, m_uid));
    refuse(socket);
}

} // namespace ondrila
