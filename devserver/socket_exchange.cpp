#include "devserver/socket_exchange.h"

#include "devserver/dev_answers.h"
#include "devserver/dev_server.h"

#include <QTimer>

namespace ondrila {

SocketExchange::SocketExchange(QWebSocket* socket, DevServer& server, int requestIndex, const DevFault& fault)
    : QObject(socket)
    , m_socket(socket)
    , m_server(server)
    , m_requestIndex(requestIndex)
    , m_fault(fault)
    , m_transcriber(server.startTranscriber(requestIndex, [this] { transcriptionGaveUp(); }))
{
    connect(socket, &QWebSocket::binaryMessageReceived, this, &SocketExchange::frameArrived);
    connect(socket, &QWebSocket::textMessageReceived, this, &SocketExchange::textArrived);
    // Unless the server gave up on the audio, a closing handshake is the client's and carries its
    // code; a connection that just drops goes without one.
    connect(socket, &QWebSocket::aboutToClose, this,
            [this] { m_server.loggedRequest(m_requestIndex).closeCode = m_socket->closeCode(); });
    connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
}

void SocketExchange::frameArrived(const QByteArray& frame)
{
    const DevRequest& request = m_server.logBody(m_requestIndex, frame, DevServer::BodyBytes::audioFrame);
    m_transcriber->feed(frame);
    Q_EMIT m_server.socketFrameReceived(request.path, m_framesReceived++);
}

void SocketExchange::textArrived(const QString& text)
{
    const QByteArray message = text.toUtf8();
    m_server.loggedRequest(m_requestIndex).textFrames.append(message);
    if (m_ended || !isEndMessage(message))
        return;
    m_ended = true;
    m_sinceEnd.start();
    if (m_fault.noAnswer)
        return;
    m_transcriber->finish([this](const TranscriptAnswer& transcript) {
        QTimer::singleShot(m_fault.delay, this, [this, transcript] { answer(transcript); });
    });
}

void SocketExchange::transcriptionGaveUp()
{
    if (m_ended)
        return; // the end came, and only a fault holds its answer back
    m_ended = true;
    disconnect(m_socket, &QWebSocket::aboutToClose, this, nullptr); // the close is the server's
    m_socket->sendTextMessage(QString::fromUtf8(socketErrorMessage(408, {})));
    m_socket->close(QWebSocketProtocol::CloseCodeNormal, QStringLiteral("no audio"));
}

void SocketExchange::answer(const TranscriptAnswer& transcript)
{
    const int status = m_server.transcriptionStatus(m_requestIndex, m_fault, transcript);
    QByteArray message = m_fault.body;
    if (status != 0) {
        message = socketErrorMessage(status, m_fault.body);
    } else if (message.isEmpty()) {
        const qint64 audioBytes = m_server.loggedRequest(m_requestIndex).bodyBytes;
        message = socketResultMessage(transcriptResult(transcript, audioBytes));
    }
    m_socket->sendTextMessage(QString::fromUtf8(message));
    m_socket->flush();
    m_server.recordAnswerTime(m_requestIndex, m_sinceEnd);
}

} // namespace ondrila
