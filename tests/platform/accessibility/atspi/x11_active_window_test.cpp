#include "platform/accessibility/atspi/x11_active_window.h"

#include <gtest/gtest.h>

#include <unistd.h>

// Xlib's macros clash with other headers: it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace ondrila {
namespace {

// A window of this test made the active one, as a window manager would name it on the root.
class ActiveWindowTest : public ::testing::Test {
protected:
    ActiveWindowTest()
    {
        m_display = XOpenDisplay(nullptr);
        if (!m_display)
            return;
        m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 10, 10, 0, 0, 0);
        const Window window = m_window;
        XChangeProperty(m_display, DefaultRootWindow(m_display), atom("_NET_ACTIVE_WINDOW"), XA_WINDOW, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(&window), 1);
    }
    ~ActiveWindowTest() override
    {
        if (!m_display)
            return;
        XDeleteProperty(m_display, DefaultRootWindow(m_display), atom("_NET_ACTIVE_WINDOW"));
        XDestroyWindow(m_display, m_window);
        XCloseDisplay(m_display);
    }

    void name(unsigned long pid, const char* windowClass)
    {
        XChangeProperty(m_display, m_window, atom("_NET_WM_PID"), XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&pid), 1);
        XClassHint hint {const_cast<char*>("main"), const_cast<char*>(windowClass)};
        XSetClassHint(m_display, m_window, &hint);
        XSync(m_display, False);
    }

    Display* m_display = nullptr;

private:
    Atom atom(const char* name) { return XInternAtom(m_display, name, False); }

    Window m_window = None;
};

// The process is the one the X server sees making the window, whatever the window says: a program
// in a process-id namespace of its own names its id inside it.
TEST_F(ActiveWindowTest, TheSameWindowInAnotherProcessIsNamedAnew)
{
    ASSERT_NE(m_display, nullptr);
    X11ActiveWindow active;
    name(1, "First");
    const std::optional<FocusedApplication> first = active.read();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->pid, getpid());
    EXPECT_EQ(first->name, QStringLiteral("First"));

    // Its id given again to a window of another process, as the X server does once one is gone.
    name(2222, "Second");
    const std::optional<FocusedApplication> second = active.read();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->pid, getpid());
    EXPECT_EQ(second->name, QStringLiteral("Second"));
    EXPECT_EQ(second->appId, QStringLiteral("Second"));
}

} // namespace
} // namespace ondrila
