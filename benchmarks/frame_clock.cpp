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
    XSync(xDisplay(), False);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
}

bool FrameClock::eventFilter(QObject* watched, QEvent* event)
{
    if (m_timing && !m_framePainted && event->type() == QEvent::Paint && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->window() == &m_window)
        m_framePainted = m_shown();
    return QObject::eventFilter(watched, event);
}

} // namespace ondrila::bench
