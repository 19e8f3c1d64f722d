#include "devserver/dev_server.h"

#include "devserver/account_routes.h"
#include "devserver/auth_routes.h"
#include "devserver/billing_routes.h"
#include "devserver/dev_connection.h"
#include "devserver/dev_store.h"
#include "devserver/history_routes.h"
#include "devserver/login_page.h"
#include "devserver/socket_exchange.h"
#include "devserver/v1_route.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QWebSocket>

#include <memory>

namespace ondrila {

using StatusCode = QHttpServerResponder::StatusCode;

DevServer::DevServer(QObject* parent)
    : QObject(parent)
    , m_transcript(QStringLiteral("Hello from the development server."))
    , m_answerChunks({"Here is ", "the answer."})
    , m_sockets(QStringLiteral("ondrila-devserver"), QWebSocketServer::NonSecureMode)
{
    addRoutes();
    connect(&m_front, &QTcpServer::newConnection, this, &DevServer::acceptConnection);
    connect(&m_sockets, &QWebSocketServer::newConnection, this, &DevServer::acceptSocket);
}

DevServer::~DevServer() = default;

bool DevServer::keepStateIn(const QString& folder, QString& error)
{
    m_store = DevStore::open(folder, m_state, error);
    return m_store != nullptr;
}

DevServer::ListenResult DevServer::listen(quint16 port)
{
    if (!m_front.listen(QHostAddress::LocalHost, port))
        return {.port = 0, .error = m_front.errorString()};

    // The plain routes listen on a port of their own that only the front listener uses.
    auto plainRoutes = std::make_unique<OwnUserListener>();
    if (!plainRoutes->listen(QHostAddress::LocalHost, 0)) {
        m_front.close();
        return {.port = 0, .error = plainRoutes->errorString()};
    }
    m_plainRoutes = plainRoutes.get();
    m_http.bind(plainRoutes.release()); // takes ownership
    return {.port = m_front.serverPort(), .error = {}};
}

void DevServer::setTranscript(const QString& text)
{
    m_transcript = text;
}

void DevServer::setRecognizer(SpeechRecognizer* recognizer)
{
    m_recognizer = recognizer;
}

void DevServer::setExpectedTone(std::optional<MarkerTone> tone)
{
    m_expectedTone = tone;
}

void DevServer::setAnswerChunks(const QList<QByteArray>& chunks)
{
    m_answerChunks = chunks;
}

void DevServer::pushFault(const DevFault& fault)
{
    m_faults.push(fault);
}

void DevServer::setAcceptedTokens(const QStringList& tokens)
{
    m_acceptedTokens = tokens;
}

QList<DevRequest> DevServer::requests() const
{
    return m_requests.values();
}

QString DevServer::seededToken()
{
    return QStringLiteral("dev-access-token");
}

void DevServer::addRoutes()
{
    m_http.route(QStringLiteral("/healthz"), QHttpServerRequest::Method::Get, [] {
        return QHttpServerResponse(QJsonObject{{QStringLiteral("ok"), true}});
    });

    addAccountRoutes(*this, m_http);
    addHistoryRoutes(*this, m_http);
    addBillingRoutes(*this, m_http);
    addAuthRoutes(*this, m_http);
    addLoginPage(*this, m_http);
    m_http.afterRequest([this](QHttpServerResponse&& response) {
        if (!m_store || m_store->save(m_state))
            return std::move(response);
        m_store->revert(m_state);
        return errorResponse(500);
    });

    m_http.setMissingHandler([](const QHttpServerRequest&, QHttpServerResponder&& responder) {
        const QJsonObject body{{QStringLiteral("error"), QStringLiteral("not_found")}};
        responder.write(QJsonDocument(body).toJson(QJsonDocument::Compact), "application/json",
                        StatusCode::NotFound);
    });
}

void DevServer::acceptConnection()
{
    while (QTcpSocket* socket = m_front.nextPendingConnection()) {
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        new DevConnection(socket, *this);
    }
}

void DevServer::acceptSocket()
{
    while (QWebSocket* socket = m_sockets.nextPendingConnection()) {
        socket->setParent(&m_sockets);
        const PendingSocket pending = m_pendingSockets.take(socket->peerPort());
        if (pending.requestIndex < 0) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        new SocketExchange(socket, *this, pending.requestIndex, pending.fault);
    }
}

bool DevServer::isAccepted(const QByteArray& authorization) const
{
    static constexpr QByteArrayView scheme = "Bearer ";
    if (!authorization.startsWith(scheme))
        return false;
    const QString token = QString::fromUtf8(authorization.sliced(scheme.size()));
    return m_acceptedTokens.contains(token) || m_state.sessions.acceptsAccessToken(token);
}

int DevServer::logRequest(const DevRequest& request)
{
    const int index = m_nextRequest++;
    m_requests.insert(index, request);
    while (m_requests.size() > requestLogLimit)
        m_requests.erase(m_requests.begin());
    return index;
}

const DevRequest& DevServer::logBody(int requestIndex, const QByteArray& data, BodyBytes kind)
{
    DevRequest& request = m_requests[requestIndex];
    request.bodyBytes += data.size();
    if (kind == BodyBytes::other || m_keepsAudio || m_expectedTone) {
        request.body += data;
        if (kind == BodyBytes::audioFrame)
            request.frames.append(data);
    }
    return request;
}

int DevServer::transcriptionStatus(int requestIndex, const DevFault& fault, const TranscriptAnswer& transcript)
{
    DevRequest& request = m_requests[requestIndex];
    if (m_expectedTone)
        request.toneMs = measureToneMs(request.body, m_expectedTone->frequencyHz);
    if (fault.status != 0 || !fault.body.isEmpty())
        return fault.status;
    if (m_expectedTone && request.toneMs < m_expectedTone->minimumMs)
        return 422;
    return transcript.status;
}

std::unique_ptr<DevTranscriber> DevServer::startTranscriber(int requestIndex, std::function<void()> gaveUp)
{
    return std::make_unique<DevTranscriber>(m_recognizer, m_transcript, m_requests[requestIndex].query, std::move(gaveUp));
}

void DevServer::recordAnswerTime(int requestIndex, const QElapsedTimer& sinceAudioEnd)
{
    m_requests[requestIndex].answerMs = static_cast<double>(sinceAudioEnd.nsecsElapsed()) / 1e6;
}

void DevServer::handOverSocket(QTcpSocket* socket, const PendingSocket& pending)
{
    m_pendingSockets.insert(socket->peerPort(), pending);
    m_sockets.handleConnection(socket);
}

} // namespace ondrila
