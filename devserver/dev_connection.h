#pragma once

#include "devserver/dev_fault.h"
#include "devserver/http_body_reader.h"
#include "devserver/http_head.h"
#include "devserver/http_reply.h"
#include "devserver/dev_transcriber.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTcpSocket>

#include <memory>
#include <optional>

namespace ondrila {

class DevServer;

// One client connection of the development server's front listener. It reads request after
// request; the v1 transcription, answer and warm-up routes it serves itself as their bytes
// arrive, web socket handshakes it refuses or hands to the server's web socket side, and every
// other request it passes whole to the plain routes behind it. Lives as a child of its socket.
class DevConnection : public QObject {
public:
    DevConnection(QTcpSocket* socket, DevServer& server);

private:
    enum class Route { Plain, Warm, Transcribe, Ask, Socket };
    enum class Phase {
        Head,      // waiting for the next request head
        Body,      // reading the body of the current request
        Answering, // body read, answer pending or streaming
        Stopped,   // reads nothing more
    };

    void readInput();
    void readHead();
    void startRequest(const HttpHead& head, qsizetype headLength);
    void startSocket(const HttpHead& head, qsizetype headLength, const QByteArray& method);
    void readBody();
    void bodyArrived(const QByteArray& data);
    void bodyEnded();
    // Answers after the fault's delay; a transcription once its transcript is known.
    void scheduleAnswer();
    void answer(const TranscriptAnswer& transcript);
    // The recogniser gave up on a body that stopped arriving: 408, and the connection ends.
    void transcriptionGaveUp();
    void answerAsk();
    void streamChunk(qsizetype index);
    void finishExchange();
    void refuse(int status, const DevFault& fault = {});
    void refuseAndClose(int status, const DevFault& fault = {});
    void closeConnection();
    void stopReading();
    // Holds back the plain routes' answer for the fault's delay, or for good when it stalls.
    void holdPlainAnswer(const DevFault& fault);
    void passToPlainRoutes(const QByteArray& request);

    QTcpSocket* m_socket;
    DevServer& m_server;
    Phase m_phase = Phase::Head;
    Route m_route = Route::Plain;
    std::optional<HttpBodyReader> m_body;
    QByteArray m_plainRequest; // the raw request on its way to the plain routes
    QList<QByteArray> m_chunks; // the answer being streamed
    DevFault m_fault;
    std::unique_ptr<DevTranscriber> m_transcriber; // of the transcription being read
    int m_requestIndex = -1;
    bool m_answered = false;
    QElapsedTimer m_sinceBodyEnd; // transcription: since its last body byte arrived
    QPointer<QTcpSocket> m_plainRoutes;
    bool m_holdingAnswer = false; // the plain routes' answer waits in m_plainRoutes
};

} // namespace ondrila
