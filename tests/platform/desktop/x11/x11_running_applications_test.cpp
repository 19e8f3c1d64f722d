#include "platform/desktop/x11/x11_running_applications.h"

#include <QTest>

#include <gtest/gtest.h>

// Xlib's macros clash with Qt: it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace ondrila {
namespace {

// Top-level windows of this test, as other programs would show them, managed by the window manager.
class Windows {
public:
    Windows()
        : m_display(XOpenDisplay(nullptr))
    {
    }
    ~Windows()
    {
        if (!m_display)
            return;
        for (const Window window : m_windows)
            XDestroyWindow(m_display, window);
        XCloseDisplay(m_display);
    }

    bool isOpen() const { return m_display != nullptr; }

    // A mapped window of the class, with a window type and a state when given.
    Window make(const char* windowClass, long pid, const char* type = nullptr, const char* state = nullptr)
    {
        const Window window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 50, 50, 0, 0, 0);
        XClassHint hint {const_cast<char*>("test"), const_cast<char*>(windowClass)};
        XSetClassHint(m_display, window, &hint);
        XChangeProperty(m_display, window, atom("_NET_WM_PID"), XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&pid), 1);
        if (type) {
            Atom value = atom(type);
            XChangeProperty(m_display, window, atom("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<unsigned char*>(&value), 1);
        }
        if (state) {
            Atom value = atom(state);
            XChangeProperty(m_display, window, atom("_NET_WM_STATE"), XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<unsigned char*>(&value), 1);
        }
        XMapWindow(m_display, window);
        XSync(m_display, False);
        m_windows.push_back(window);
        return window;
    }

private:
    Atom atom(const char* name) { return XInternAtom(m_display, name, False); }

    Display* m_display;
    std::vector<Window> m_windows;
};

TEST(X11RunningApplications, ListsOnlyRegularWindowsOncePerApplication)
{
    Windows windows;
    ASSERT_TRUE(windows.isOpen());
    windows.make("Editor", 101);
    windows.make("Editor", 101); // a second window of the same application
    windows.make("Panel", 102, "_NET_WM_WINDOW_TYPE_DOCK");
    windows.make("Hidden", 103, nullptr, "_NET_WM_STATE_SKIP_TASKBAR");
    windows.make("Viewer", 104, "_NET_WM_WINDOW_TYPE_NORMAL");

    X11RunningApplications running;
    std::vector<RunningApplication> listed;
    const auto ids = [&] {
        std::vector<QString> names;
        for (const RunningApplication& application : listed)
            names.push_back(application.id);
        return names;
    };
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            listed = running.regular();
            return listed.size() >= 2;
        },
        5000));
    EXPECT_EQ(ids(), (std::vector<QString> {QStringLiteral("Editor"), QStringLiteral("Viewer")}));
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(listed.front().processId, 101);
}

} // namespace
} // namespace ondrila
