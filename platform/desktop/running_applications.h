#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace ondrila {

// An application with a window on the desktop.
struct RunningApplication {
    QString id; // the desktop application id: the GTK application id, else the WM_CLASS class
    std::optional<qint64> processId;

    friend bool operator==(const RunningApplication&, const RunningApplication&) = default;
};

// The applications running now.
class RunningApplications {
public:
    virtual ~RunningApplications() = default;

    // Those with a regular window (a normal window that shows in the taskbar), once each, in the
    // window manager's order; empty when the desktop cannot be read.
    virtual std::vector<RunningApplication> regular() const = 0;
};

} // namespace ondrila
