#pragma once

#include "devserver/dev_fault.h"
#include "devserver/dev_transcriber.h"

#include <QElapsedTimer>
#include <QObject>
#include <QWebSocket>

#include <memory>

namespace ondrila {

class DevServer;

// One transcription over the web socket: PCM frames up, {"type":"end"}, then one result or error
// message down. When the recogniser gives up on frames that stopped before the end, the error
// message goes down at once and the server closes the socket. Lives as a child of its web socket.
class SocketExchange : public QObject {
public:
    SocketExchange(QWebSocket* socket, DevServer& server, int requestIndex, const DevFault& fault);

private:
    void frameArrived(const QByteArray& frame);
    void textArrived(const QString& text);
    void answer(const TranscriptAnswer& transcript);
    void transcriptionGaveUp();

    QWebSocket* m_socket;
    DevServer& m_server;
    int m_requestIndex;
    int m_framesReceived = 0;
    DevFault m_fault;
    std::unique_ptr<DevTranscriber> m_transcriber;
    bool m_ended = false;
    QElapsedTimer m_sinceEnd;
};

} // namespace ondrila
