#pragma once

#include "tests/devserver/wait_until.h"

#include <QNetworkRequest>
#include <QWebSocket>

namespace ondrila {

// A web socket client of the development server's transcription socket that records what happens.
class WebSocketClient {
public:
    WebSocketClient()
    {
        QObject::connect(&socket, &QWebSocket::textMessageReceived, [this](const QString& text) { messages.append(text); });
        QObject::connect(&socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), [this](QAbstractSocket::SocketError) {
            errorText = socket.errorString();
        });
    }

    // Opens the socket with the given bearer token (none when empty); true once it is open.
    bool open(quint16 port, const QByteArray& token, const QString& query = {})
    {
        QNetworkRequest request(QUrl(QStringLiteral("ws://127.0.0.1:%1/v1/transcribe/socket%2").arg(port).arg(query)));
        if (!token.isEmpty())
            request.setRawHeader("Authorization", "Bearer " + token);
        socket.open(request);
        waitUntil([this] {
            return socket.state() == QAbstractSocket::ConnectedState || !errorText.isEmpty();
        });
        return socket.state() == QAbstractSocket::ConnectedState;
    }

    bool waitForMessage() { return waitUntil([this] { return !messages.isEmpty(); }); }

    QWebSocket socket;
    QStringList messages;
    QString errorText;
};

} // namespace ondrila
