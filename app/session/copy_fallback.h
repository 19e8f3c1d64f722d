#pragma once

#include "app/input/focus_snapshot.h"
#include "platform/accessibility/accessibility_access.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <optional>

namespace ondrila {

class Pasteboard;
class PrimarySelection;

// The selected text of an application that accessibility couldn't read it from: the PRIMARY
// selection when that application owns it, else a copy typed into it (Ctrl+Shift+C for a
// terminal, where Ctrl+C would interrupt the running program). Only while the snapshot's
// application still has focus, never for a password field or the program's own windows.
// Main thread only.
class CopyFallback {
public:
    static constexpr std::chrono::milliseconds limit {450};

    struct Services {
        std::function<QCoro::Task<std::optional<FocusedApplication>>()> focusedApplication; // TextIO's
        PrimarySelection& primary;
        Pasteboard& pasteboard;
        qint64 ownPid;
    };

    explicit CopyFallback(Services services);

    // Absent when nothing but white space was found, or an obstacle stood in the way.
    QCoro::Task<std::optional<QString>> selectedText(FocusSnapshot snapshot);

private:
    Services m_services;
};

} // namespace ondrila
