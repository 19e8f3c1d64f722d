#pragma once

#include "platform/x11/x11_client_processes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

namespace ondrila {

// Asks the owner of an X selection (PRIMARY, CLIPBOARD) for its data over a connection of its own
// and a hidden window that receives it; every wait ends at the caller's deadline, so an owner that
// never answers costs only that. One thread at a time.
class X11SelectionReader {
public:
    using Deadline = std::chrono::steady_clock::time_point;

    // The data of one conversion: the type the owner gave it and its bytes.
    struct Data {
        QString type;
        QByteArray bytes;
    };

    X11SelectionReader();
    ~X11SelectionReader();

    X11SelectionReader(const X11SelectionReader&) = delete;
    X11SelectionReader& operator=(const X11SelectionReader&) = delete;

    // Whether the display can be reached (it is opened on first use).
    bool isConnected();
    struct Owner {
        qint64 pid = 0;
        std::optional<quint32> client; // the X client's resource base
    };
    // The process and X client of the selection's owner window (or of its nearest ancestor that
    // names a process), as the X server sees them where it can tell.
    std::optional<Owner> owner(const char* selection);
    // Whether anyone owns the selection.
    bool isOwned(const char* selection);
    // The selection converted to `target`, also when it comes in pieces (INCR, for large data).
    // Absent when there is no owner, it refuses, or the answer is not whole by the deadline.
    std::optional<Data> convert(const char* selection, const char* target, Deadline deadline);
    // The targets the owner offers (its answer to TARGETS), by name.
    std::optional<QStringList> targets(const char* selection, Deadline deadline);
    // The selection as text (UTF8_STRING, or Latin-1 STRING from an owner that only has that).
    std::optional<QString> text(const char* selection, Deadline deadline);

    struct Connection; // the X resources, in the .cpp

private:
    Connection* connection();

    std::unique_ptr<Connection> m_connection;
    X11ClientProcesses m_clients;
};

} // namespace ondrila
