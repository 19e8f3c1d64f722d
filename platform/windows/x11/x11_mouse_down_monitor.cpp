#include "platform/windows/x11/x11_mouse_down_monitor.h"

#include <QPointer>
#include <QSocketNotifier>

// Xlib's macros clash with Qt: it comes last.
#include "platform/x11/x11_display.h"
#include <X11/extensions/XInput2.h>

namespace ondrila {

struct X11MouseDownMonitor::Connection {
    Display* display = nullptr;
    int xiOpcode = 0;

    ~Connection()
    {
        if (display)
            closeX11Display(display);
    }
};

X11MouseDownMonitor::X11MouseDownMonitor(const QByteArray& displayName)
    : m_connection(std::make_unique<Connection>())
{
    Display* display = openX11Display(displayName);
    if (!display)
        return;
    int opcode = 0, firstEvent = 0, firstError = 0;
    int major = 2, minor = 2;
    if (!XQueryExtension(display, "XInputExtension", &opcode, &firstEvent, &firstError)
        || XIQueryVersion(display, &major, &minor) != Success) {
        closeX11Display(display);
        return;
    }
    m_connection->display = display;
    m_connection->xiOpcode = opcode;

    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawButtonPress);
    XIEventMask mask {XIAllDevices, int(sizeof bits), bits};
    XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
    XSync(display, False);

    m_notifier = std::make_unique<QSocketNotifier>(ConnectionNumber(display), QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(),
                     [this] { readEvents(); });
}

X11MouseDownMonitor::~X11MouseDownMonitor() = default;

bool X11MouseDownMonitor::isAvailable() const
{
    return m_connection->display != nullptr;
}

void X11MouseDownMonitor::setHandler(std::function<void()> onMouseDown)
{
    m_handler = std::move(onMouseDown);
}

void X11MouseDownMonitor::readEvents()
{
    Display* display = m_connection->display;
    // The handler may replace or end this monitor's owner: check after each call.
    QPointer<QSocketNotifier> alive = m_notifier.get();
    while (alive && XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
        XGenericEventCookie& cookie = event.xcookie;
        if (event.type != GenericEvent || cookie.extension != m_connection->xiOpcode
            || !XGetEventData(display, &cookie))
            continue;
        const auto* raw = static_cast<const XIRawEvent*>(cookie.data);
        const bool counts = cookie.evtype == XI_RawButtonPress && raw->deviceid == raw->sourceid
                            && (raw->detail == Button1 || raw->detail == Button3);
        XFreeEventData(display, &cookie);
        if (counts && m_handler) {
            const std::function<void()> handler = m_handler;
            handler();
        }
    }
    if (alive && isX11DisplayLost(display))
        m_notifier->setEnabled(false); // its socket would wake the loop for ever
}

} // namespace ondrila
