#include "core/api/web_socket_transcriber.h"

#include "core/api/api_error.h"
#include "core/api/handshake_status.h"
#include "core/api/moment.h"
#include "core/api/socket_message.h"
#include "core/async/sleep.h"
#include "core/logging/log_categories.h"

#include <QNetworkRequest>
#include <QTimer>
#include <QWebSocket>

#include <variant>

namespace ondrila {
namespace {

using namespace std::chrono_literals;

// The socket broke; mapped once the loop knows whether it had opened.
struct SocketFailure {
    QAbstractSocket::SocketError error;
    QString text;
};

struct SocketEvent {
    std::variant<TranscribeResponse, APIError, SocketFailure> value;
};

// The socket with everything its signal handlers touch. Lives on the main thread, shared by the
// run loop and the sender; it outlives both only as long as the closing handshake needs.
class SocketSession {
public:
    SocketSession(std::chrono::milliseconds idleLimit, std::shared_ptr<Moment> moment)
        : events(Channel<SocketEvent>::create())
        , socket_(new QWebSocket)
        , moment_(std::move(moment))
    {
        idleTimer_.setSingleShot(true);
        idleTimer_.setInterval(idleLimit);
        QObject::connect(&idleTimer_, &QTimer::timeout, [this] {
            events->send({APIError::transport(NetworkErrorCode::timedOut,
                                              QStringLiteral("The request timed out."))});
        });
        QObject::connect(socket_, &QWebSocket::connected, [this] { onConnected(); });
        QObject::connect(socket_, &QWebSocket::bytesWritten, [this] { onBytesWritten(); });
        QObject::connect(socket_, &QWebSocket::textMessageReceived,
                         [this](const QString& text) { onText(text); });
        QObject::connect(socket_, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error),
                         [this](QAbstractSocket::SocketError error) {
                             events->send({SocketFailure{error, socket_->errorString()}});
                         });
        QObject::connect(socket_, &QWebSocket::disconnected, [this] {
            events->send({SocketFailure{QAbstractSocket::RemoteHostClosedError,
                                        QStringLiteral("The socket ended without an answer.")}});
        });
    }

    ~SocketSession()
    {
        socket_->disconnect();
        if (socket_->state() == QAbstractSocket::UnconnectedState) {
            delete socket_;
            return;
        }
        // Let the closing handshake finish; give up on it after a few seconds.
        QObject::connect(socket_, &QWebSocket::disconnected, socket_, &QObject::deleteLater);
        QTimer::singleShot(5s, socket_, &QObject::deleteLater);
    }

    void open(const HttpRequest& request)
    {
        QNetworkRequest networkRequest(request.url);
        for (const auto& [name, value] : request.headers)
            networkRequest.setRawHeader(name, value);
        idleTimer_.start();
        socket_->open(networkRequest);
    }

    bool opened() const { return opened_; }

    void sendBinary(const QByteArray& bytes) { send({false, bytes}); }
    void sendText(const QString& text) { send({true, text.toUtf8()}); }

    void close(QWebSocketProtocol::CloseCode code)
    {
        idleTimer_.stop();
        socket_->close(code);
    }

    const std::shared_ptr<Channel<SocketEvent>> events;

private:
    struct Frame {
        bool text;
        QByteArray bytes;
    };

    // Qt WebSockets drops frames sent before the handshake has finished: they wait here.
    void send(Frame frame)
    {
        if (!opened_) {
            held_.append(std::move(frame));
            return;
        }
        if (frame.text)
            socket_->sendTextMessage(QString::fromUtf8(frame.bytes));
        else
            socket_->sendBinaryMessage(frame.bytes);
        // Out now rather than at the event loop's next turn, which a repaint may hold back.
        socket_->flush();
        if (!idleTimer_.isActive())
            idleTimer_.start();
    }

    void onConnected()
    {
        opened_ = true;
        idleTimer_.stop();
        const QList<Frame> held = std::exchange(held_, {});
        for (const Frame& frame : held)
            send(frame);
    }

    // The idle limit runs only while bytes wait to go out.
    void onBytesWritten()
    {
        if (socket_->bytesToWrite() == 0)
            idleTimer_.stop();
        else
            idleTimer_.start();
    }

    void onText(const QString& text)
    {
        SocketMessage message;
        try {
            message = SocketMessage::decode(text.toUtf8());
        } catch (const JsonDecodingError& error) {
            events->send({APIError::decoding(QStringLiteral("Unexpected socket message: ")
                                             + error.description())});
            return;
        }
        if (const auto* failure = std::get_if<SocketMessage::Error>(&message.value)) {
            events->send({APIError::fromStatus(failure->status, failure->body, std::nullopt)});
            return;
        }
        if (const std::optional<qint64> elapsed = moment_->elapsedMs())
            qCInfo(lcLatency, "transcribe after speech (socket): %lld ms",
                   static_cast<long long>(*elapsed));
        events->send({std::get<TranscribeResponse>(message.value)});
    }

    QWebSocket* socket_;
    std::shared_ptr<Moment> moment_;
    QTimer idleTimer_;
    bool opened_ = false;
    QList<Frame> held_;
};

// Sends the audio, the end message, and then waits for the answer until the stop that the
// answer brings; after answerWait it reports that none came.
QCoro::Task<void> sendAudio(std::shared_ptr<SocketSession> session,
                            std::shared_ptr<Channel<QByteArray>> audio,
                            std::shared_ptr<Moment> moment, std::chrono::milliseconds answerWait,
                            std::stop_token stop)
{
    try {
        while (std::optional<QByteArray> chunk = co_await audio->next(stop))
            session->sendBinary(*chunk);
    } catch (...) {
        session->events->send({APIError::wrapping(std::current_exception())});
        co_return;
    }
    if (stop.stop_requested())
        co_return;
    session->sendText(WebSocketTranscriber::endMessage());
    moment->setNow();
    const bool waited = co_await sleepFor(answerWait, stop);
    if (waited) {
        session->events->send({APIError::transport(NetworkErrorCode::timedOut,
                                                   QStringLiteral("No transcript came back."))});
    }
}

// The error of a socket failure, or the reason it never opened.
[[noreturn]] void throwSocketFailure(const SocketFailure& failure, bool opened)
{
    if (opened) {
        const NetworkErrorCode code =
            adjustedForReachability(networkErrorCode(failure.error), networkIsDown());
        throw APIError::transport(code, failure.text);
    }
    const std::optional<int> status = handshakeStatusFromErrorText(failure.text);
    if (status == 401)
        throw APIError::unauthorized();
    throw SocketUnavailable{status};
}

} // namespace

QCoro::Task<TranscribeResponse> WebSocketTranscriber::run(HttpRequest request,
                                                          std::shared_ptr<Channel<QByteArray>> audio,
                                                          APITimeouts timeouts,
                                                          std::stop_token stop)
{
    auto moment = std::make_shared<Moment>();
    auto session = std::make_shared<SocketSession>(timeouts.requestIdle, moment);
    session->open(request);

    std::stop_source senderStop;
    std::stop_callback forwardStop(stop, [&senderStop] { senderStop.request_stop(); });
    QCoro::Task<void> sender =
        sendAudio(session, std::move(audio), moment, timeouts.answerWait, senderStop.get_token());

    std::optional<SocketEvent> event = co_await session->events->next(stop);
    senderStop.request_stop();
    co_await sender;

    if (event) {
        if (auto* response = std::get_if<TranscribeResponse>(&event->value)) {
            session->close(QWebSocketProtocol::CloseCodeNormal);
            co_return std::move(*response);
        }
    }
    session->close(QWebSocketProtocol::CloseCodeGoingAway);
    if (!event || stop.stop_requested())
        throw APIError::cancelled();
    if (auto* error = std::get_if<APIError>(&event->value))
        throw *error;
    throwSocketFailure(std::get<SocketFailure>(event->value), session->opened());
}

} // namespace ondrila
