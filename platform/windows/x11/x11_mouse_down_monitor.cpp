#include "platform/windows/x11/x11_mouse_down_monitor.h"

#include <QPointer>
#include <QSocketNotifier>

#include <utility>
#include <vector>

// Xlib's macros clash with Qt: it comes last.
#include "platform/x11/x11_display.h"
#include <X11/Xproto.h>
#include <X11/extensions/record.h>

namespace ondrila {

struct X11MouseDownMonitor::Connection {
    Display* control = nullptr; // makes and ends the recording
    Display* data = nullptr;    // enables and receives it, and is asked nothing else
    XRecordContext context = 0;
    std::vector<QPointF> presses; // received, not reported yet

    ~Connection()
    {
        // The recording ends on the other connection; closing the data connection then reads
        // the rest of it.
        if (context) {
            XRecordDisableContext(control, context);
            XRecordFreeContext(control, context);
            XSync(control, False);
        }
        if (data)
            closeX11Display(data);
        if (control)
            closeX11Display(control);
    }
};

namespace {

// Xlib calls this for each block of the recording as it reads the data connection.
void onRecorded(XPointer presses, XRecordInterceptData* recorded)
{
    if (recorded->category == XRecordFromServer && recorded->data_len * 4 >= sizeof(xEvent)) {
        const auto* event = reinterpret_cast<const xEvent*>(recorded->data);
        const int button = event->u.u.detail;
        if ((event->u.u.type & 0x7f) == ButtonPress && (button == Button1 || button == Button3))
            reinterpret_cast<std::vector<QPointF>*>(presses)->emplace_back(event->u.keyButtonPointer.rootX,
                                                                          event->u.keyButtonPointer.rootY);
    }
    XRecordFreeData(recorded);
}

} // namespace

X11MouseDownMonitor::X11MouseDownMonitor(const QByteArray& displayName)
    : m_connection(std::make_unique<Connection>())
{
    Connection& connection = *m_connection;
    connection.control = openX11Display(displayName);
    int major = 0, minor = 0;
    if (!connection.control || !XRecordQueryVersion(connection.control, &major, &minor))
        return;
    connection.data = openX11Display(displayName);
    XRecordRange* range = XRecordAllocRange();
    if (!connection.data || !range) {
        XFree(range);
        return;
    }
    range->device_events.first = ButtonPress;
    range->device_events.last = ButtonPress;
    XRecordClientSpec clients = XRecordAllClients;
    connection.context = XRecordCreateContext(connection.control, 0, &clients, 1, &range, 1);
    XFree(range);
    XSync(connection.control, False); // the context exists before the data connection names it
    // Enabling waits for the recording's first reply: presses from then on are recorded.
    if (!connection.context
        || !XRecordEnableContextAsync(connection.data, connection.context, onRecorded,
                                      reinterpret_cast<XPointer>(&connection.presses)))
        return;

    m_notifier = std::make_unique<QSocketNotifier>(ConnectionNumber(connection.data), QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(),
                     [this] { readPresses(); });
}

X11MouseDownMonitor::~X11MouseDownMonitor() = default;

bool X11MouseDownMonitor::isAvailable() const
{
    return m_notifier != nullptr;
}

void X11MouseDownMonitor::setHandler(std::function<void(QPointF)> onMouseDown)
{
    m_handler = std::move(onMouseDown);
}

void X11MouseDownMonitor::readPresses()
{
    Display* data = m_connection->data;
    XRecordProcessReplies(data);
    const std::vector<QPointF> presses = std::exchange(m_connection->presses, {});
    // The handler may replace or end this monitor's owner: check after each call.
    QPointer<QSocketNotifier> alive = m_notifier.get();
    for (const QPointF at : presses) {
        if (!alive)
            return;
        if (m_handler) {
            const std::function<void(QPointF)> handler = m_handler;
            handler(at);
        }
    }
    if (alive && isX11DisplayLost(data))
        m_notifier->setEnabled(false); // its socket would wake the loop for ever
}

} // namespace ondrila
