#include "platform/desktop/x11/x11_running_applications.h"

#include <algorithm>

// Xlib's macros clash with other headers: it comes last.
#include "platform/x11/x11_application_id.h"
#include "platform/x11/x11_display.h"
#include "platform/x11/x11_quiet_errors.h"
#include "platform/x11/x11_window_property.h"
#include <X11/Xatom.h>

namespace ondrila {
namespace {

constexpr long maximumClients = 4096;
constexpr long maximumAtoms = 32;

bool holds(const std::vector<unsigned long>& atoms, Atom atom)
{
    return std::ranges::find(atoms, atom) != atoms.end();
}

// A normal window (one without a type is one) that shows in the taskbar.
bool isRegular(Display* display, Window window)
{
    const std::vector<unsigned long> types = x11Cardinals(
        display, window, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, maximumAtoms);
    if (!types.empty() && !holds(types, XInternAtom(display, "_NET_WM_WINDOW_TYPE_NORMAL", False)))
        return false;
    const std::vector<unsigned long> states
        = x11Cardinals(display, window, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM, maximumAtoms);
    return !holds(states, XInternAtom(display, "_NET_WM_STATE_SKIP_TASKBAR", False));
}

} // namespace

X11RunningApplications::X11RunningApplications(QByteArray displayName)
    : m_displayName(std::move(displayName))
{
}

X11RunningApplications::~X11RunningApplications()
{
    if (m_display)
        closeX11Display(m_display);
}

std::vector<RunningApplication> X11RunningApplications::regular() const
{
    if (!m_display)
        m_display = openX11Display(m_displayName);
    if (!m_display || isX11DisplayLost(m_display))
        return {};
    const std::vector<unsigned long> clients = x11Cardinals(
        m_display, DefaultRootWindow(m_display), XInternAtom(m_display, "_NET_CLIENT_LIST", False), XA_WINDOW,
        maximumClients);
    // A window may go away while it is read.
    const X11QuietErrors quiet(m_display);
    std::vector<RunningApplication> applications;
    for (const unsigned long client : clients) {
        const auto window = Window(client);
        if (!isRegular(m_display, window))
            continue;
        const std::optional<QString> id = X11ApplicationId::of(m_display, window).id();
        if (!id || std::ranges::any_of(applications, [&id](const auto& known) { return known.id == *id; }))
            continue;
        applications.push_back({*id, x11ProcessOf(m_display, window)});
    }
    return applications;
}

} // namespace ondrila
