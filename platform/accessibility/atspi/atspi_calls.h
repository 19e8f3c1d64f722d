#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct DBusConnection;
struct DBusMessage;
struct DBusPendingCall;
struct _AtspiAccessible;

namespace ondrila {

// Questions to one object of another application, all sent before the first answer is awaited:
// the application answers them in order, so a batch costs about one trip over the bus where
// asking one after another costs one trip each. Blocking, on the thread that owns libatspi.
class AtspiCalls {
public:
    AtspiCalls(_AtspiAccessible* object, int timeoutMs);
    ~AtspiCalls();

    AtspiCalls(const AtspiCalls&) = delete;
    AtspiCalls& operator=(const AtspiCalls&) = delete;

    // Each gives the number of its answer.
    int role();
    int selectionCount();
    int firstSelection();
    int caretOffset();
    int characterCount();
    int text(int start, int end);

    // Whether any answer came in time, an error included; a question that was never sent has none.
    bool answered(int call);
    // The answers, each absent when it was an error or none came in time; a question that was
    // never sent has none either.
    std::optional<quint32> unsignedAnswer(int call);
    std::optional<qint32> integerAnswer(int call); // an int32, bare or as a property's value
    std::optional<std::pair<qint32, qint32>> pairAnswer(int call);
    std::optional<QString> textAnswer(int call);

    // Whether an answer ran into the time-out.
    bool timedOut() const { return m_timedOut; }

private:
    struct MessageUnref {
        void operator()(DBusMessage* message) const;
    };
    using Message = std::unique_ptr<DBusMessage, MessageUnref>;

    // A method call to the object, or null without a connection to send it on.
    Message call(const char* interface, const char* method) const;
    int send(const char* interface, const char* method, const std::vector<qint32>& arguments);
    int property(const char* name);
    int queue(const Message& message);
    // The answer, or null for an error or none; `answered` tells which.
    Message wait(int call, bool* answered = nullptr);

    DBusConnection* const m_connection;
    const QByteArray m_busName;
    const QByteArray m_path;
    const int m_timeoutMs;
    std::vector<DBusPendingCall*> m_calls;
    bool m_timedOut = false;
};

} // namespace ondrila
