#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <optional>

namespace ondrila {

// The desktop's PRIMARY selection: the text last selected in some application. Called on the
// main thread; the owner is asked away from it.
class PrimarySelection {
public:
    virtual ~PrimarySelection() = default;

    // The selection's text, only when its owner window belongs to the X client `client` (to the
    // process `pid` where either client is unknown); waits at most `limit` for the owner to send
    // it. Absent when another program (or none) owns it, the owner names no process, or the text
    // doesn't arrive in time.
    virtual QCoro::Task<std::optional<QString>> text(qint64 pid, std::optional<quint32> client,
                                                     std::chrono::milliseconds limit) = 0;
};

} // namespace ondrila
