#pragma once

#include "devserver/http_body_reader.h"
#include "tests/devserver/wait_until.h"

#include <QTcpSocket>

namespace ondrila {

// One answer as it came over the wire.
struct RawAnswer {
    int status = 0;
    HttpHead head;            // only its fields are filled
    QByteArray body;          // decoded
    QList<QByteArray> pieces; // body bytes grouped by the network read that brought them
};

// A byte-level HTTP client for the development server: writes exactly the bytes given and reads
// answers as they arrive, so tests control chunking, timing and connection reuse.
class RawHttpClient {
public:
    explicit RawHttpClient(quint16 port)
    {
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        m_socket.waitForConnected(10'000);
        QObject::connect(&m_socket, &QTcpSocket::readyRead, [this] { readAvailable(); });
    }

    QTcpSocket& socket() { return m_socket; }
    void write(const QByteArray& bytes) { m_socket.write(bytes); }
    // Everything received so far, heads included.
    const QByteArray& received() const { return m_received; }

    // Waits for the next whole answer (an interim 100 Continue is skipped); status 0 when none came.
    RawAnswer nextAnswer()
    {
        waitUntil([this] { return !m_answers.isEmpty() || m_socket.state() != QAbstractSocket::ConnectedState; });
        return m_answers.isEmpty() ? RawAnswer{} : m_answers.takeFirst();
    }

    bool hasAnswer() const { return !m_answers.isEmpty(); }

private:
    void readAvailable()
    {
        const QByteArray bytes = m_socket.readAll();
        m_received += bytes;
        m_pending += bytes;
        bool firstStep = true;
        while (step(firstStep))
            firstStep = false;
    }

    // Moves one answer forward; false when it needs more bytes.
    bool step(bool newRead)
    {
        if (!m_current) {
            const qsizetype end = m_pending.indexOf("\r\n\r\n");
            if (end < 0)
                return false;
            const QList<QByteArray> lines = m_pending.first(end).split('\n');
            m_pending.remove(0, end + 4);
            RawAnswer answer;
            answer.status = lines[0].split(' ').value(1).toInt();
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const qsizetype colon = lines[i].indexOf(':');
                answer.head.fields.append({lines[i].left(colon), lines[i].mid(colon + 1).trimmed()});
            }
            if (answer.status == 100)
                return true;
            m_current = answer;
            m_body.emplace(answer.head);
            if (answer.status == 204 || m_body->done())
                return finish();
        }
        const HttpBodyReader::Step read = m_body->read(m_pending);
        m_pending.remove(0, read.consumed);
        if (!read.data.isEmpty()) {
            m_current->body += read.data;
            if (newRead || m_current->pieces.isEmpty())
                m_current->pieces.append(read.data);
            else
                m_current->pieces.last() += read.data;
        }
        return m_body->done() && finish();
    }

    bool finish()
    {
        m_answers.append(*m_current);
        m_current.reset();
        return true;
    }

    QTcpSocket m_socket;
    QByteArray m_received;
    QByteArray m_pending;
    std::optional<RawAnswer> m_current;
    std::optional<HttpBodyReader> m_body;
    QList<RawAnswer> m_answers;
};

} // namespace ondrila
