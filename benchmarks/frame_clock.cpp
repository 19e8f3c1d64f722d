#include "benchmarks/frame_clock.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <stdexcept>

#include <X11/Xlib.h>

namespace ondrila::bench {

namespace {

Display* xDisplay()
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        throw std::logic_error("the frame clock needs the xcb platform with Xlib");
    return display;
}

} // namespace

FrameClock::FrameClock(QWidget& window)
    : m_window(window)
{
    xDisplay();
    qApp->installEventFilter(this);
}

FrameClock::~FrameClock()
{
    qApp->removeEventFilter(this);
}

std::optional<double> FrameClock::time(const std::function<void()>& action, const std::function<bool()>& shown,
                                       std::chrono::milliseconds patience)
{
    m_shown = shown;
    m_framePainted = false;
    m_frameOut.reset();
    m_timing = true;
    const auto began = std::chrono::steady_clock::now();
    action();
    // A frame is painted and flushed within one event: once it has run, the frame is out.
    const QDeadlineTimer deadline(patience);
    while (!m_framePainted && !deadline.hasExpired())
        QCoreApplication::processEvents();
    m_timing = false;
    if (!m_framePainted)
        return std::nullopt;
    if (!m_frameOut) { // painted otherwise than on an update request, as on an expose
        XSync(xDisplay(), False);
        m_frameOut = std::chrono::steady_clock::now();
    }
    return std::chrono::duration<double, std::milli>(*m_frameOut - began).count();
}

bool FrameClock::eventFilter(QObject* watched, QEvent* event)
{
    if (m_timing && !m_framePainted && event->type() == QEvent::Paint && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->window() == &m_window)
        m_framePainted = m_shown();
    // The window paints and flushes its frame on an update request: the frame is out when that
    // has run, whatever the event loop goes on to in the same pass.
    if (m_timing && !m_framePainted && !m_inFrame && event->type() == QEvent::UpdateRequest && watched == &m_window) {
        m_inFrame = true;
        QCoreApplication::sendEvent(watched, event);
        m_inFrame = false;
        if (m_framePainted) {
            XSync(xDisplay(), False);
            m_frameOut = std::chrono::steady_clock::now();
        }
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ondrila::bench
