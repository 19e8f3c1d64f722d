#include "tests/support/compositor.h"

#include "tests/support/spin_until.h"

// Xlib's macros clash with Qt's headers: it comes last.
#include <X11/Xlib.h>

namespace ondrila::test {
namespace {

bool compositorOwnsTheDisplay()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const QByteArray selection = "_NET_WM_CM_S" + QByteArray::number(DefaultScreen(display));
    const bool owned = XGetSelectionOwner(display, XInternAtom(display, selection.constData(), False)) != None;
    XCloseDisplay(display);
    return owned;
}

} // namespace

Compositor::Compositor()
{
    m_process.start(QStringLiteral("xcompmgr"), {});
    m_runs = m_process.waitForStarted(5000) && spinUntil(compositorOwnsTheDisplay, 10000, 20);
}

Compositor::~Compositor()
{
    m_process.kill();
    m_process.waitForFinished(5000);
    // The next test's windows find no compositor.
    spinUntil([] { return !compositorOwnsTheDisplay(); }, 5000, 20);
}

} // namespace ondrila::test
