#include "devserver/dev_connection.h"

#include "devserver/dev_answers.h"
#include "devserver/dev_server.h"

#include <QJsonDocument>
#include <QTimer>

namespace ondrila {
namespace {

constexpr qsizetype kMaxHeadBytes = 64 * 1024;
// Pause between the chunks of a streamed answer, so that each leaves as a network read of its own.
constexpr std::chrono::milliseconds kChunkGap{15};

DevRequest requestOf(const HttpHead& head)
{
    DevRequest request;
    request.method = QString::fromLatin1(head.method);
    request.path = head.path;
    request.query = head.query;
    request.authorization = head.field("Authorization");
    request.contentType = head.field("Content-Type");
    request.chunked = head.chunked();
    return request;
}

bool isValidQuestion(const QByteArray& body)
{
    const QJsonObject request = QJsonDocument::fromJson(body).object();
    const QJsonValue context = request.value(QStringLiteral("context"));
    return request.value(QStringLiteral("question")).isString()
           && (context.isUndefined() || context.isNull() || context.isString());
}

} // namespace

DevConnection::DevConnection(QTcpSocket* socket, DevServer& server)
    : QObject(socket)
    , m_socket(socket)
    , m_server(server)
{
    connect(socket, &QTcpSocket::readyRead, this, &DevConnection::readInput);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    readInput();
}

void DevConnection::readInput()
{
    while (m_socket->bytesAvailable() > 0) {
        const qint64 before = m_socket->bytesAvailable();
        if (m_phase == Phase::Head)
            readHead();
        else if (m_phase == Phase::Body)
            readBody();
        if (m_phase == Phase::Answering || m_phase == Phase::Stopped || m_socket->bytesAvailable() == before)
            return;
    }
}

void DevConnection::readHead()
{
    const QByteArray buffered = m_socket->peek(m_socket->bytesAvailable());
    if (buffered.startsWith("\r\n")) { // a line break some clients send after a body
        m_socket->skip(2);
        return;
    }
    const std::optional<qsizetype> length = httpHeadLength(buffered);
    if (!length) {
        if (buffered.size() > kMaxHeadBytes)
            refuseAndClose(400);
        return;
    }
    const std::optional<HttpHead> head = parseHttpHead(QByteArrayView(buffered).first(*length));
    if (!head) {
        m_socket->skip(*length);
        refuseAndClose(400);
        return;
    }
    startRequest(*head, *length);
}

void DevConnection::startRequest(const HttpHead& head, qsizetype headLength)
{
    static const QHash<QString, std::pair<Route, QByteArray>> routes = {
        {QStringLiteral("/v1/warm"), {Route::Warm, "POST"}},
        {QStringLiteral("/v1/transcribe"), {Route::Transcribe, "POST"}},
        {QStringLiteral("/v1/ai/ask"), {Route::Ask, "POST"}},
        {QStringLiteral("/v1/transcribe/socket"), {Route::Socket, "GET"}},
    };
    const auto [route, method] = routes.value(head.path, {Route::Plain, QByteArray()});
    m_route = route;
    m_answered = false;
    m_fault = {};
    m_transcriber.reset();
    m_sinceBodyEnd.invalidate();
    m_body.emplace(head);
    if (route == Route::Socket) {
        startSocket(head, headLength, method);
        return;
    }

    const QByteArray rawHead = m_socket->read(headLength);
    m_phase = Phase::Body;
    if (m_body->failed()) {
        refuseAndClose(400);
        return;
    }
    if (route == Route::Plain) {
        m_plainRequest = rawHead;
        if (head.path.startsWith(u"/v1/") && m_server.isAccepted(head.field("Authorization")))
            m_fault = m_server.takePlainRouteFault(QString::fromLatin1(head.method), head.path);
        if (m_fault.status != 0 && !m_fault.stall) // answered here, never served
            m_requestIndex = m_server.logRequest(requestOf(head));
        if (m_body->done())
            bodyEnded();
        return;
    }

    m_requestIndex = m_server.logRequest(requestOf(head));
    if (head.method != method)
        refuse(405);
    else if (!m_server.isAccepted(head.field("Authorization")))
        refuse(401);
    else
        m_fault = m_server.takeFault(head.path);
    if (route == Route::Transcribe && !m_answered)
        m_transcriber = m_server.startTranscriber(m_requestIndex, [this] { transcriptionGaveUp(); });

    if (m_fault.stopReading) {
        stopReading();
        return;
    }
    if (!m_answered && head.hasToken("Expect", "100-continue"))
        m_socket->write("HTTP/1.1 100 Continue\r\n\r\n");
    if (m_body->done())
        bodyEnded();
}

void DevConnection::startSocket(const HttpHead& head, qsizetype headLength, const QByteArray& method)
{
    m_requestIndex = m_server.logRequest(requestOf(head));
    int refusal = 0;
    if (head.method != method)
        refusal = 405;
    else if (!head.hasToken("Upgrade", "websocket"))
        refusal = 426;
    else if (!m_server.isAccepted(head.field("Authorization")))
        refusal = 401;
    else
        m_fault = m_server.takeFault(head.path);
    if (m_fault.refuseSocket)
        refusal = m_fault.status != 0 ? m_fault.status : 500;

    if (refusal != 0) {
        m_socket->skip(headLength);
        refuseAndClose(refusal, m_fault);
        return;
    }
    // The web socket side reads the handshake from the socket itself.
    m_phase = Phase::Stopped;
    disconnect(m_socket, nullptr, this, nullptr);
    m_server.handOverSocket(m_socket, {.requestIndex = m_requestIndex, .fault = m_fault});
    deleteLater();
}

void DevConnection::readBody()
{
    const QByteArray buffered = m_socket->peek(m_socket->bytesAvailable());
    const HttpBodyReader::Step step = m_body->read(buffered);
    if (m_route == Route::Plain)
        m_plainRequest += buffered.first(step.consumed);
    m_socket->skip(step.consumed);
    if (!step.data.isEmpty())
        bodyArrived(step.data);
    if (m_phase != Phase::Body)
        return;
    if (m_body->failed()) {
        if (!m_answered)
            refuse(400);
        closeConnection();
    } else if (m_body->done()) {
        bodyEnded();
    }
}

void DevConnection::bodyArrived(const QByteArray& data)
{
    if (m_route == Route::Plain && (m_fault.status == 0 || m_fault.stall))
        return; // on its way to the plain routes
    if (m_answered)
        return; // a refused request's body is read and dropped
    const DevRequest& request = m_server.logBody(
        m_requestIndex, data, m_route == Route::Transcribe ? DevServer::BodyBytes::audio : DevServer::BodyBytes::other);
    if (m_transcriber)
        m_transcriber->feed(data);
    Q_EMIT m_server.bodyBytesReceived(request.path, request.bodyBytes);
    if (m_fault.answerBeforeBodyEnds) {
        stopReading();
        scheduleAnswer();
    }
}

void DevConnection::bodyEnded()
{
    if (m_route == Route::Plain && (m_fault.status == 0 || m_fault.stall)) {
        holdPlainAnswer(m_fault);
        passToPlainRoutes(m_plainRequest);
        m_plainRequest.clear();
        m_phase = Phase::Head;
        return;
    }
    m_plainRequest.clear();
    if (m_answered) { // refused before its body: the connection ends with it
        closeConnection();
        return;
    }
    m_phase = Phase::Answering;
    m_sinceBodyEnd.start();
    scheduleAnswer();
}

void DevConnection::scheduleAnswer()
{
    if (!m_transcriber) {
        QTimer::singleShot(m_fault.delay, this, [this] { answer({}); });
        return;
    }
    m_transcriber->finish([this](const TranscriptAnswer& transcript) {
        QTimer::singleShot(m_fault.delay, this, [this, transcript] { answer(transcript); });
    });
}

void DevConnection::answer(const TranscriptAnswer& transcript)
{
    m_answered = true;
    if (m_fault.status == 0 && m_route == Route::Ask && m_fault.body.isEmpty()) {
        answerAsk();
        return;
    }

    const bool transcription = m_route == Route::Transcribe;
    const int status = transcription ? m_server.transcriptionStatus(m_requestIndex, m_fault, transcript)
                                     : m_fault.status;
    HttpReply reply;
    if (status != 0) {
        reply = errorReply(status, m_fault);
    } else {
        reply.status = m_route == Route::Warm && m_fault.body.isEmpty() ? 204 : 200;
        reply.body = m_fault.body;
        if (transcription && reply.body.isEmpty()) {
            const qint64 audioBytes = m_server.loggedRequest(m_requestIndex).bodyBytes;
            reply.body = QJsonDocument(transcriptResult(transcript, audioBytes)).toJson(QJsonDocument::Compact);
        }
        if (!reply.body.isEmpty())
            reply.addField("Content-Type", "application/json");
        addFaultFields(reply, m_fault);
    }
    if (m_phase == Phase::Stopped)
        reply.addField("Connection", "close"); // the rest of the body stays unread
    m_socket->write(reply.whole());
    if (transcription && m_sinceBodyEnd.isValid()) { // not when answered before the body ended
        m_socket->flush();
        m_server.recordAnswerTime(m_requestIndex, m_sinceBodyEnd);
    }
    finishExchange();
}

void DevConnection::transcriptionGaveUp()
{
    if (m_phase != Phase::Body || m_answered)
        return; // a fault stopped the reading, or the answer is on its way
    refuseAndClose(408);
}

void DevConnection::answerAsk()
{
    if (!isValidQuestion(m_server.loggedRequest(m_requestIndex).body)) {
        m_socket->write(errorReply(400).whole());
        finishExchange();
        return;
    }
    HttpReply reply;
    reply.addField("Content-Type", "text/plain; charset=utf-8");
    reply.addField("Transfer-Encoding", "chunked");
    addFaultFields(reply, m_fault);
    m_socket->write(reply.head());
    m_chunks = m_server.answerChunks();
    streamChunk(0);
}

void DevConnection::streamChunk(qsizetype index)
{
    if (index == m_chunks.size()) {
        m_socket->write(httpLastChunk());
        finishExchange();
        return;
    }
    m_socket->write(httpChunk(m_chunks[index]));
    m_socket->flush();
    QTimer::singleShot(kChunkGap, this, [this, index] { streamChunk(index + 1); });
}

void DevConnection::finishExchange()
{
    if (m_phase != Phase::Answering)
        return;
    m_phase = Phase::Head;
    readInput();
}

void DevConnection::refuse(int status, const DevFault& fault)
{
    HttpReply reply = errorReply(status, fault);
    reply.addField("Connection", "close");
    m_socket->write(reply.whole());
    m_answered = true;
}

void DevConnection::refuseAndClose(int status, const DevFault& fault)
{
    refuse(status, fault);
    closeConnection();
}

void DevConnection::closeConnection()
{
    stopReading();
    m_socket->disconnectFromHost();
}

void DevConnection::stopReading()
{
    m_phase = Phase::Stopped;
    // Leave what follows in the kernel's buffers, so that a sender feels the stop.
    m_socket->setReadBufferSize(1);
    m_socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
}

void DevConnection::holdPlainAnswer(const DevFault& fault)
{
    m_holdingAnswer = fault.stall || fault.delay.count() > 0;
    if (!m_holdingAnswer || fault.stall)
        return;
    QTimer::singleShot(fault.delay, this, [this] {
        m_holdingAnswer = false;
        if (m_plainRoutes)
            m_socket->write(m_plainRoutes->readAll());
    });
}

void DevConnection::passToPlainRoutes(const QByteArray& request)
{
    if (!m_plainRoutes) {
        m_plainRoutes = new QTcpSocket(this);
        connect(m_plainRoutes, &QTcpSocket::readyRead, this, [this] {
            if (!m_holdingAnswer)
                m_socket->write(m_plainRoutes->readAll());
        });
        connect(m_plainRoutes, &QTcpSocket::disconnected, this, [this] {
            m_socket->write(m_plainRoutes->readAll());
            m_socket->disconnectFromHost();
        });
        m_plainRoutes->connectToHost(QHostAddress::LocalHost, m_server.plainRoutesPort());
    }
    m_plainRoutes->write(request);
}

} // namespace ondrila
