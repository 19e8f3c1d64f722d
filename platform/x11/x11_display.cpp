#include "platform/x11/x11_display.h"

#include <QLoggingCategory>
#include <QThread>

#include <cerrno>
#include <mutex>
#include <set>

namespace ondrila {

namespace {

Q_LOGGING_CATEGORY(lcX11, "com.ondrila.app.x11")

std::mutex displaysMutex;
std::set<Display*> ownDisplays;
std::set<Display*> lostDisplays;
XIOErrorHandler previousIOErrorHandler = nullptr;

// Xlib calls this first; for our own connections it only notes the loss (the default would end
// the process), for any other (the toolkit's) it leaves the decision to the handler before ours.
int onIOError(Display* display)
{
    {
        std::lock_guard lock(displaysMutex);
        if (ownDisplays.contains(display)) {
            lostDisplays.insert(display);
            return 0;
        }
    }
    return previousIOErrorHandler ? previousIOErrorHandler(display) : 0;
}

// Then this, in place of exit(): the connection stays dead.
void onIOErrorExit(Display*, void*)
{
    qCWarning(lcX11) << "Lost the connection to the X server";
}

void adopt(Display* display)
{
    std::lock_guard lock(displaysMutex);
    if (ownDisplays.empty()) {
        const XIOErrorHandler previous = XSetIOErrorHandler(onIOError);
        if (previous != onIOError)
            previousIOErrorHandler = previous;
    }
    ownDisplays.insert(display);
    lostDisplays.erase(display);
    XSetIOErrorExitHandler(display, onIOErrorExit, nullptr);
}

} // namespace

Display* openX11Display(const QByteArray& name)
{
    for (int attempt = 0;; ++attempt) {
        errno = 0;
        if (Display* display = XOpenDisplay(name.isEmpty() ? nullptr : name.constData())) {
            adopt(display);
            return display;
        }
        if (errno != EAGAIN || attempt == 4)
            return nullptr;
        QThread::msleep(20);
    }
}

bool isX11DisplayLost(Display* display)
{
    std::lock_guard lock(displaysMutex);
    return lostDisplays.contains(display);
}

void closeX11Display(Display* display)
{
    XCloseDisplay(display);
    std::lock_guard lock(displaysMutex);
    ownDisplays.erase(display);
    lostDisplays.erase(display);
}

} // namespace ondrila
