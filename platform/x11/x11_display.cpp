#include "platform/x11/x11_display.h"

#include "platform/x11/x11_display_loss.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QThread>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <set>
#include <thread>

#include <unistd.h>

namespace ondrila {

namespace {

// What the X error handlers of every thread share. Never destroyed: a thread may meet a lost
// server while exit() destroys the program's statics.
struct DisplayLossState {
    std::mutex mutex;
    // A multiset: Xlib may hand out the address of a connection being closed to one just opened.
    std::multiset<Display*> ownDisplays;
    std::set<Display*> lostDisplays;
    XIOErrorHandler previousIOErrorHandler = nullptr;
    std::chrono::milliseconds mainThreadExitLimit {5000};
    const QLoggingCategory log {"com.ondrila.app.x11"};
};

DisplayLossState& state()
{
    static DisplayLossState* const shared = new DisplayLossState;
    return *shared;
}

const QLoggingCategory& lcX11()
{
    return state().log;
}

// The main thread's id is the process's.
bool onMainThread()
{
    return gettid() == getpid();
}

// Xlib calls this first, on the thread whose call found the server gone. For our own connections
// it only notes the loss (their exit handler below keeps them alive, dead). Any other connection
// (one still inside XOpenDisplay, the toolkit's, another library's) Xlib ends the process for once
// this returns: only the main thread may do that, since the program's shutdown runs on the thread
// that calls exit(). Another thread never returns: it asks the main thread to end the process
// while the application runs, and ends it without the shutdown only if the main thread has not
// within the limit (it may itself be waiting for this thread, or past its shutdown already).
int onIOError(Display* display)
{
    XIOErrorHandler previous = nullptr;
    std::chrono::milliseconds exitLimit {};
    {
        std::lock_guard lock(state().mutex);
        if (state().ownDisplays.contains(display)) {
            state().lostDisplays.insert(display);
            return 0;
        }
        previous = state().previousIOErrorHandler;
        exitLimit = state().mainThreadExitLimit;
    }
    if (!onMainThread()) {
        if (QCoreApplication* app = QCoreApplication::instance()) {
            qCWarning(lcX11) << "Lost the X server during a call of another thread: ending from the main thread";
            QMetaObject::invokeMethod(app, [] { std::exit(1); }, Qt::QueuedConnection);
        }
        std::this_thread::sleep_for(exitLimit);
        _exit(1);
    }
    return previous ? previous(display) : 0;
}

// Then this, in place of exit(): the connection stays dead.
void onIOErrorExit(Display*, void*)
{
    qCWarning(lcX11) << "Lost the connection to the X server";
}

void adopt(Display* display)
{
    std::lock_guard lock(state().mutex);
    state().ownDisplays.insert(display);
    state().lostDisplays.erase(display);
    XSetIOErrorExitHandler(display, onIOErrorExit, nullptr);
}

void installHandler()
{
    std::lock_guard lock(state().mutex);
    const XIOErrorHandler previous = XSetIOErrorHandler(onIOError);
    if (previous != onIOError)
        state().previousIOErrorHandler = previous;
}

} // namespace

void installX11DisplayLossHandling(std::chrono::milliseconds mainThreadExitLimit)
{
    installHandler();
    std::lock_guard lock(state().mutex);
    state().mainThreadExitLimit = mainThreadExitLimit;
}

Display* openX11Display(const QByteArray& name)
{
    installHandler();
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
    std::lock_guard lock(state().mutex);
    return state().lostDisplays.contains(display);
}

void closeX11Display(Display* display)
{
    XCloseDisplay(display);
    std::lock_guard lock(state().mutex);
    state().ownDisplays.erase(state().ownDisplays.find(display));
    if (!state().ownDisplays.contains(display))
        state().lostDisplays.erase(display);
}

} // namespace ondrila
