#include "platform/pasteboard/x11/x11_selection_reader.h"

#include "platform/x11/x11_display.h" // last: Xlib's macros
#include "platform/x11/x11_quiet_errors.h"
#include "platform/x11/x11_window_property.h"

#include <X11/Xatom.h>

#include <poll.h>

#include <climits>

namespace ondrila {

struct X11SelectionReader::Connection {
    Display* display = nullptr;
    Window requestor = None;
    Atom property = None;
    Atom incr = None;

    ~Connection()
    {
        XDestroyWindow(display, requestor);
        closeX11Display(display);
    }

    Atom atom(const char* name) const { return XInternAtom(display, name, False); }
};

namespace {

// Waits until an event of `type` for our window passes `wanted`, or the deadline.
template<typename Wanted>
std::optional<XEvent> awaitEvent(const X11SelectionReader::Connection& c, int type, Wanted wanted,
                                 X11SelectionReader::Deadline deadline)
{
    for (;;) {
        XEvent event;
        while (XCheckTypedWindowEvent(c.display, c.requestor, type, &event)) {
            if (wanted(event))
                return event;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return std::nullopt;
        pollfd descriptor {ConnectionNumber(c.display), POLLIN, 0};
        poll(&descriptor, 1, int(left.count()));
    }
}

struct Property {
    Atom type = None;
    QByteArray bytes;
};

// Reads and deletes our window's property (deleting it asks an INCR sender for the next piece).
std::optional<Property> takeProperty(const X11SelectionReader::Connection& c)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(c.display, c.requestor, c.property, 0, LONG_MAX / 4, True,
                                          AnyPropertyType, &type, &format, &count, &after, &data);
    XFlush(c.display);
    std::optional<Property> property;
    if (status == Success && type != None) {
        const qsizetype unit = format == 32 ? qsizetype(sizeof(long)) : format / 8; // Xlib's 32 is a long
        property = Property {type, data ? QByteArray(reinterpret_cast<const char*>(data), qsizetype(count) * unit)
                                        : QByteArray()};
    }
    if (data)
        XFree(data);
    return property;
}

// The pieces of an INCR transfer, each announced by a new value of the property, until the
// empty one.
std::optional<Property> takeIncrementally(const X11SelectionReader::Connection& c,
                                          X11SelectionReader::Deadline deadline)
{
    Property whole;
    for (;;) {
        const auto newValue = [&c](const XEvent& event) {
            return event.xproperty.atom == c.property && event.xproperty.state == PropertyNewValue;
        };
        if (!awaitEvent(c, PropertyNotify, newValue, deadline))
            return std::nullopt;
        const std::optional<Property> piece = takeProperty(c);
        if (!piece)
            return std::nullopt;
        if (piece->bytes.isEmpty())
            return whole;
        whole.type = piece->type;
        whole.bytes += piece->bytes;
    }
}

QString atomName(Display* display, Atom atom)
{
    char* name = atom == None ? nullptr : XGetAtomName(display, atom);
    const QString text = name ? QString::fromLatin1(name) : QString();
    if (name)
        XFree(name);
    return text;
}

} // namespace

X11SelectionReader::X11SelectionReader() = default;
X11SelectionReader::~X11SelectionReader() = default;

X11SelectionReader::Connection* X11SelectionReader::connection()
{
    if (m_connection)
        return m_connection.get();
    Display* display = openX11Display({});
    if (!display)
        return nullptr;
    m_connection = std::make_unique<Connection>();
    Connection& c = *m_connection;
    c.display = display;
    c.requestor = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, c.requestor, PropertyChangeMask); // the pieces of an INCR transfer
    c.property = c.atom("ONDRILA_SELECTION");
    c.incr = c.atom("INCR");
    return m_connection.get();
}

bool X11SelectionReader::isConnected()
{
    return connection() != nullptr;
}

bool X11SelectionReader::isOwned(const char* selection)
{
    Connection* c = connection();
    return c && XGetSelectionOwner(c->display, c->atom(selection)) != None;
}

std::optional<X11SelectionReader::Owner> X11SelectionReader::owner(const char* selection)
{
    Connection* c = connection();
    if (!c)
        return std::nullopt;
    const X11QuietErrors quiet(c->display);
    const Window owner = XGetSelectionOwner(c->display, c->atom(selection));
    if (owner == None)
        return std::nullopt;
    const std::optional<X11WindowProcess> made = x11WindowWithProcess(c->display, owner);
    if (!made)
        return std::nullopt;
    const X11Client client = m_clients.of(quint32(made->window));
    return Owner {client.pid.value_or(made->pid), client.base};
}

std::optional<X11SelectionReader::Data> X11SelectionReader::convert(const char* selection, const char* target,
                                                                   Deadline deadline)
{
    Connection* c = connection();
    if (!c)
        return std::nullopt;
    const X11QuietErrors quiet(c->display);
    const Atom selectionAtom = c->atom(selection);
    if (XGetSelectionOwner(c->display, selectionAtom) == None)
        return std::nullopt;
    XEvent stale; // answers to earlier requests that came too late
    while (XCheckTypedWindowEvent(c->display, c->requestor, SelectionNotify, &stale)) {
    }
    XDeleteProperty(c->display, c->requestor, c->property);
    XConvertSelection(c->display, selectionAtom, c->atom(target), c->property, c->requestor, CurrentTime);
    XFlush(c->display);
    const auto ours = [selectionAtom](const XEvent& event) { return event.xselection.selection == selectionAtom; };
    const std::optional<XEvent> answer = awaitEvent(*c, SelectionNotify, ours, deadline);
    if (!answer || answer->xselection.property == None)
        return std::nullopt;
    XEvent stalePiece; // the property's changes so far are not pieces of a transfer
    while (XCheckTypedWindowEvent(c->display, c->requestor, PropertyNotify, &stalePiece)) {
    }
    std::optional<Property> property = takeProperty(*c);
    if (property && property->type == c->incr)
        property = takeIncrementally(*c, deadline);
    if (!property)
        return std::nullopt;
    return Data {atomName(c->display, property->type), property->bytes};
}

std::optional<QStringList> X11SelectionReader::targets(const char* selection, Deadline deadline)
{
    const std::optional<Data> answer = convert(selection, "TARGETS", deadline);
    Connection* c = connection();
    if (!answer || !c || answer->type != u"ATOM")
        return std::nullopt;
    const X11QuietErrors quiet(c->display); // an atom the owner made up has no name
    QStringList names;
    const auto* atoms = reinterpret_cast<const long*>(answer->bytes.constData());
    for (qsizetype i = 0; i < answer->bytes.size() / qsizetype(sizeof(long)); ++i)
        names.append(atomName(c->display, Atom(atoms[i])));
    return names;
}

std::optional<QString> X11SelectionReader::text(const char* selection, Deadline deadline)
{
    const std::optional<Data> data = convert(selection, "UTF8_STRING", deadline);
    if (!data)
        return std::nullopt;
    if (data->type == u"UTF8_STRING")
        return QString::fromUtf8(data->bytes);
    if (data->type == u"STRING")
        return QString::fromLatin1(data->bytes);
    return std::nullopt;
}

} // namespace ondrila
