#pragma once

#include "platform/windows/panel_window_system.h"

#include <QByteArray>

#include <memory>

namespace ondrila {

// The window system of an X11 session, over a connection of its own to the display. Floating
// panels are override-redirect windows (Qt::X11BypassWindowManagerHint): the window manager never
// manages, focuses or lists them, so they stay above full-screen windows and on every workspace;
// the hints set here tell compositors and pagers the same.
class X11PanelWindowSystem : public PanelWindowSystem {
public:
    // An empty display name means $DISPLAY. Without a display every call does nothing and the
    // answers are 0 and false.
    explicit X11PanelWindowSystem(const QByteArray& displayName = {});
    ~X11PanelWindowSystem() override;

    void markAsPanel(quintptr window) override;
    void setInputRegion(quintptr window, const QRegion& region) override;
    quintptr focusedWindow() const override;
    void restoreFocus(quintptr window) override;
    bool isCompositing() const override;

private:
    struct Connection;
    std::unique_ptr<Connection> m_connection;
};

} // namespace ondrila
