#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <chrono>

namespace ondrila {

// One scripted answer of the development server, used by the next request on a matching path.
struct DevFault {
    QString path{};                     // "/v1/transcribe", "/v1/transcribe/socket", "/v1/ai/ask", "/v1/warm"; empty = any v1 route
                                        // of those; any other v1 path (a plain route) must be named exactly
    QString method{};                   // plain routes: "GET", "PUT" …; empty = any method
    int status = 0;                     // 0 = normal answer; otherwise answer this status with an error body
    QByteArray body{};                  // replaces the answer's body; empty = a standard {"error":{...}} body for the status
    std::chrono::milliseconds delay{0}; // wait before answering (socket: before the result message)
    bool answerBeforeBodyEnds = false;  // upload: answer as soon as the first body bytes arrive, stop reading
    bool stopReading = false;           // upload: stop reading the request body and never answer
    bool refuseSocket = false;          // socket: refuse the handshake with `status` (500 when it is 0)
    bool noAnswer = false;              // socket: never send a result after {"type":"end"}
    bool stall = false;                 // plain route: the request is served, its answer never sent
    QByteArray retryAfter{};            // Retry-After header value, when not empty
    QByteArray serverTiming{};          // Server-Timing header value, when not empty
};

// Faults waiting for their request, in the order they were pushed.
class DevFaultQueue {
public:
    void push(const DevFault& fault) { m_faults.append(fault); }

    // Removes and returns the first fault whose path is empty or equal to `path`; a normal answer
    // (a default DevFault) when none matches.
    DevFault take(const QString& path);
    // The same for a plain route: only a fault naming this path, with this method or none.
    DevFault takeForPlainRoute(const QString& method, const QString& path);

private:
    QList<DevFault> m_faults;
};

} // namespace ondrila
