#pragma once

#include "platform/desktop/running_applications.h"

#include <QByteArray>

struct _XDisplay;

namespace ondrila {

// The applications of the window manager's client list (_NET_CLIENT_LIST): windows of the normal
// type that do not skip the taskbar, named by X11ApplicationId, with their _NET_WM_PID. Without a
// window manager the list is empty. One thread at a time.
class X11RunningApplications : public RunningApplications {
public:
    // An empty display name means $DISPLAY. Connects on first use.
    explicit X11RunningApplications(QByteArray displayName = {});
    ~X11RunningApplications() override;

    X11RunningApplications(const X11RunningApplications&) = delete;
    X11RunningApplications& operator=(const X11RunningApplications&) = delete;

    std::vector<RunningApplication> regular() const override;

private:
    const QByteArray m_displayName;
    mutable _XDisplay* m_display = nullptr;
};

} // namespace ondrila
