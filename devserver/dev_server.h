#pragma once

#include "devserver/dev_fault.h"
#include "devserver/dev_request.h"
#include "devserver/dev_state.h"
#include "devserver/marker_tone.h"
#include "devserver/dev_transcriber.h"
#include "devserver/own_user_listener.h"

#include <QElapsedTimer>
#include <QHash>
#include <QHttpServer>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QWebSocketServer>

#include <memory>
#include <optional>

namespace ondrila {

class DevConnection;
class DevStore;
class SocketExchange;

// The development account server on the loopback interface, for the user it runs as only: its
// listeners refuse connections from other users' processes. A front listener of its own takes
// every connection: it serves the v1 transcription, answer and warm-up routes itself (streamed
// request bodies, streamed answers, web socket handshakes it may refuse) and passes every other
// request on to the plain routes of a QHttpServer behind it.
class DevServer : public QObject {
    Q_OBJECT

public:
    // The port listened on, or the reason listening failed (then `port` is 0).
    struct ListenResult {
        quint16 port = 0;
        QString error;

        bool ok() const { return error.isEmpty(); }
    };

    // How many requests requests() holds at most: the latest.
    static constexpr int requestLogLimit = 1000;

    explicit DevServer(QObject* parent = nullptr);
    ~DevServer() override;

    // Listens on 127.0.0.1; port 0 picks a free port.
    ListenResult listen(quint16 port);

    DevState& state() { return m_state; }
    // Keeps the state in a database in `folder` (DevStore) and takes what it holds: after each
    // request, what the request changed is written in one transaction, or, when it cannot be, put
    // back and answered with 500. False, with `error`, when no database can be used there.
    bool keepStateIn(const QString& folder, QString& error);

    // What every transcription answers, as its text and its clean text, while no recogniser is set.
    void setTranscript(const QString& text);
    // Transcriptions answer what `recognizer` hears (not owned; it must outlive the server), or the
    // transcript again when it is null.
    void setRecognizer(SpeechRecognizer* recognizer);
    // When set, a transcription whose audio holds less of this tone than it must is answered with
    // 422 (unless a fault scripts its answer), and every transcription logs the tone it held.
    void setExpectedTone(std::optional<MarkerTone> tone);
    // What v1/ai/ask answers, one network chunk each, flushed apart; empty chunks are skipped.
    void setAnswerChunks(const QList<QByteArray>& chunks);
    // Queued; each fault is used up by one request on a matching path. A fault for a plain v1
    // route (account, actions, dictation, history …) names its path and may name its method:
    // `status` answers that error without serving the request; `delay` and `stall` serve it at
    // once and hold its answer back for the delay or for good.
    void pushFault(const DevFault& fault);
    // Fixed bearer tokens accepted on v1 routes beside the sessions' access tokens; tests only (at
    // first: none).
    void setAcceptedTokens(const QStringList& tokens);
    // Requests on v1 routes, completed and in flight, in arrival order: the latest
    // requestLogLimit.
    QList<DevRequest> requests() const;
    // For tests that read the audio of transcriptions in requests(): kept from now on. Otherwise
    // the audio is only counted (DevRequest::bodyBytes), unless a tone is expected in it.
    void setKeepsAudio(bool keeps) { m_keepsAudio = keeps; }

    // The fixed token tests accept (setAcceptedTokens) or seed a session with.
    static QString seededToken();

    // For the v1 routes of the plain routes (v1_route.h): whether an "Authorization" value
    // carries an accepted bearer token, and logging a request in requests().
    bool acceptsAuthorization(const QByteArray& authorization) const { return isAccepted(authorization); }
    void recordRequest(const DevRequest& request) { logRequest(request); }

Q_SIGNALS:
    // Upload progress on v1/transcribe, as body bytes arrive.
    void bodyBytesReceived(const QString& path, qint64 totalSoFar);
    // A binary frame arrived on the socket; `index` counts the frames of that socket from 0.
    void socketFrameReceived(const QString& path, int index);

private:
    friend class DevConnection;
    friend class SocketExchange;

    struct PendingSocket {
        int requestIndex = -1;
        DevFault fault;
    };

    void addRoutes();
    void acceptConnection();
    void acceptSocket();

    bool isAccepted(const QByteArray& authorization) const;
    DevFault takeFault(const QString& path) { return m_faults.take(path); }
    DevFault takePlainRouteFault(const QString& method, const QString& path)
    {
        return m_faults.takeForPlainRoute(method, path);
    }
    int logRequest(const DevRequest& request);
    // The logged request `index`. One that left the log while still in flight (after
    // requestLogLimit later ones) is logged again, empty.
    DevRequest& loggedRequest(int index) { return m_requests[index]; }
    // What a request's body bytes are: a transcription's audio (a socket's comes as frames) is kept
    // only when asked or when a tone is expected in it.
    enum class BodyBytes { other, audio, audioFrame };
    // Adds body bytes to the logged request: counted, and kept unless they are audio not kept.
    const DevRequest& logBody(int requestIndex, const QByteArray& data, BodyBytes kind);
    void handOverSocket(QTcpSocket* socket, const PendingSocket& pending);
    quint16 plainRoutesPort() const { return m_plainRoutes ? m_plainRoutes->serverPort() : 0; }
    // The transcriber of the transcription logged at `requestIndex`, its query read; `gaveUp` as
    // DevTranscriber's.
    std::unique_ptr<DevTranscriber> startTranscriber(int requestIndex, std::function<void()> gaveUp);
    const QList<QByteArray>& answerChunks() const { return m_answerChunks; }
    // For a transcription whose audio is in: logs the tone it holds when one is expected, and
    // returns the error status its answer takes (the fault's; when the fault scripts no answer,
    // 422 when the tone falls short, else the transcript's own), 0 for none.
    int transcriptionStatus(int requestIndex, const DevFault& fault, const TranscriptAnswer& transcript);
    // Logs how long the transcription took from the end of its audio to its answer.
    void recordAnswerTime(int requestIndex, const QElapsedTimer& sinceAudioEnd);

    DevState m_state = DevState::seeded();
    QString m_transcript;
    SpeechRecognizer* m_recognizer = nullptr;
    std::optional<MarkerTone> m_expectedTone;
    QList<QByteArray> m_answerChunks;
    QStringList m_acceptedTokens;
    DevFaultQueue m_faults;
    QMap<int, DevRequest> m_requests; // by arrival
    int m_nextRequest = 0;
    bool m_keepsAudio = false;
    std::unique_ptr<DevStore> m_store;
    QHash<quint16, PendingSocket> m_pendingSockets; // by the client's port

    // Declared last so they go first: the connections they own refer to the fields above.
    QHttpServer m_http;
    QTcpServer* m_plainRoutes = nullptr; // owned by m_http
    QWebSocketServer m_sockets;
    OwnUserListener m_front;
};

} // namespace ondrila
