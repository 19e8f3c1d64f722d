#include "tests/e2e/panel_watch.h"

#include "platform/x11/x11_display.h"
#include "platform/x11/x11_window_property.h"
#include "tests/support/spin_until.h"

#include <X11/Xatom.h>

#include <set>

#include "platform/x11/x11_quiet_errors.h" // last: Xlib's macros

namespace ondrila::e2e {
namespace {

// A window can be gone by the time its process is asked for; that error is expected.
int ignoreError(Display*, XErrorEvent*)
{
    return 0;
}

} // namespace

PanelWatch::PanelWatch()
    : m_display(openX11Display({}))
{
    if (!m_display)
        return;
    XSetErrorHandler(ignoreError);
    const Window root = DefaultRootWindow(m_display);
    XSelectInput(m_display, root, SubstructureNotifyMask);
    XSync(m_display, False);
    m_notifier = std::make_unique<QSocketNotifier>(ConnectionNumber(m_display), QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &PanelWatch::readEvents);
}

PanelWatch::~PanelWatch()
{
    m_notifier.reset();
    if (m_display)
        XCloseDisplay(m_display);
}

std::optional<PanelWatch::Change> PanelWatch::waitForMap(TimePoint since, std::chrono::milliseconds timeout)
{
    return waitForChange([since](const Change& change) { return change.mapped && change.at >= since; }, timeout);
}

std::optional<PanelWatch::TimePoint> PanelWatch::waitForUnmap(unsigned long window, TimePoint since,
                                                              std::chrono::milliseconds timeout)
{
    const std::optional<Change> unmapped = waitForChange(
        [window, since](const Change& change) { return !change.mapped && change.window == window && change.at >= since; },
        timeout);
    return unmapped ? std::optional(unmapped->at) : std::nullopt;
}

std::optional<PanelWatch::Change> PanelWatch::waitForChange(const std::function<bool(const Change&)>& wanted,
                                                            std::chrono::milliseconds timeout)
{
    std::optional<Change> found;
    const bool seen = test::spinUntil(
        [&] {
            readEvents();
            for (const Change& change : std::as_const(m_changes)) {
                if (wanted(change)) {
                    found = change;
                    return true;
                }
            }
            return false;
        },
        int(timeout.count()));
    return seen ? found : std::nullopt;
}

bool PanelWatch::anyMapped() const
{
    std::set<unsigned long> mapped;
    for (const Change& change : m_changes) {
        if (change.mapped)
            mapped.insert(change.window);
        else
            mapped.erase(change.window);
    }
    return !mapped.empty();
}

std::optional<QRect> PanelWatch::frameOf(unsigned long window) const
{
    if (!m_display)
        return std::nullopt;
    const X11QuietErrors quiet(m_display);
    return x11WindowFrame(m_display, Window(window));
}

qint64 PanelWatch::activeProcess() const
{
    if (!m_display)
        return -1;
    const std::vector<unsigned long> active = x11Cardinals(
        m_display, DefaultRootWindow(m_display), XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False), XA_WINDOW);
    return active.empty() ? -1 : processOf(active.front());
}

void PanelWatch::readEvents()
{
    if (!m_display)
        return;
    while (XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        const TimePoint at = std::chrono::steady_clock::now();
        if (event.type != MapNotify && event.type != UnmapNotify)
            continue;
        const Window window = event.type == MapNotify ? event.xmap.window : event.xunmap.window;
        if (m_pid < 0 || processOf(window) != m_pid)
            continue;
        m_changes.append({window, event.type == MapNotify, at});
    }
}

qint64 PanelWatch::processOf(unsigned long window) const
{
    return x11ProcessOf(m_display, Window(window)).value_or(-1);
}

} // namespace ondrila::e2e
