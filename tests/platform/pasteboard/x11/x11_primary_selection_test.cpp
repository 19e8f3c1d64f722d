#include "platform/pasteboard/x11/x11_primary_selection.h"

#include "platform/accessibility/atspi/x11_active_window.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace ondrila {
namespace {

using namespace std::chrono_literals;

// A window of an X client of its own, as another program's would be, with the given _NET_WM_PID
// (none: no such property).
class ClientWindow {
public:
    explicit ClientWindow(std::optional<unsigned long> pid)
        : display(XOpenDisplay(nullptr))
    {
        window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
        if (pid) {
            XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(&*pid), 1);
        }
        XSync(display, False);
    }
    ~ClientWindow()
    {
        if (m_active)
            XDeleteProperty(display, DefaultRootWindow(display), XInternAtom(display, "_NET_ACTIVE_WINDOW", False));
        XDestroyWindow(display, window);
        XCloseDisplay(display);
    }

    // Made the active window, as a window manager names it on the root; over a connection of
    // its own, since a thread may be serving this client's.
    void activate()
    {
        Display* other = XOpenDisplay(nullptr);
        XChangeProperty(other, DefaultRootWindow(other), XInternAtom(other, "_NET_ACTIVE_WINDOW", False), XA_WINDOW,
                        32, PropModeReplace, reinterpret_cast<const unsigned char*>(&window), 1);
        XCloseDisplay(other);
        m_active = true;
    }

    Display* display;
    Window window = None;

private:
    bool m_active = false;
};

// Another client that owns PRIMARY from a window with the given _NET_WM_PID (none: no such
// property) and, when it answers, sends the text as UTF-8.
class PrimaryOwner : public ClientWindow {
public:
    PrimaryOwner(std::optional<unsigned long> pid, QByteArray text, bool answers = true)
        : ClientWindow(pid)
        , m_text(std::move(text))
        , m_answers(answers)
    {
        XSetSelectionOwner(display, XA_PRIMARY, window, CurrentTime);
        XSync(display, False);
        m_thread = std::thread([this] { serve(); });
    }
    ~PrimaryOwner()
    {
        m_stop = true;
        m_thread.join();
    }

private:
    void serve()
    {
        const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
        while (!m_stop) {
            XEvent event;
            if (!XCheckTypedWindowEvent(display, window, SelectionRequest, &event)) {
                std::this_thread::sleep_for(5ms);
                continue;
            }
            if (!m_answers)
                continue;
            const XSelectionRequestEvent& request = event.xselectionrequest;
            XSelectionEvent reply {};
            reply.type = SelectionNotify;
            reply.requestor = request.requestor;
            reply.selection = request.selection;
            reply.target = request.target;
            reply.time = request.time;
            reply.property = None;
            if (request.target == utf8) {
                XChangeProperty(display, request.requestor, request.property, utf8, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(m_text.constData()), int(m_text.size()));
                reply.property = request.property;
            }
            XSendEvent(display, request.requestor, False, 0, reinterpret_cast<XEvent*>(&reply));
            XFlush(display);
        }
    }

    QByteArray m_text;
    bool m_answers;
    std::atomic<bool> m_stop = false;
    std::thread m_thread;
};

class X11PrimarySelectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            GTEST_SKIP() << "needs an X display";
    }

    X11PrimarySelection primary;
};

// The owner window is this process's as the X server sees it, whatever its _NET_WM_PID says (a
// program in a process-id namespace of its own names its id inside it).
TEST_F(X11PrimarySelectionTest, GivesTheTextOnlyWhenTheOwnerWindowBelongsToTheProcess)
{
    const QString words = QStringLiteral("gewählte Wörter");
    const qint64 self = QCoreApplication::applicationPid();
    struct Row {
        const char* name;
        std::optional<unsigned long> namedPid;
        qint64 asked;
        bool answers;
        std::optional<QString> expected;
    };
    const std::vector<Row> rows = {
        {"owned by the process", (unsigned long)self, self, true, words},
        {"owned by the process, named inside its namespace", 1, self, true, words},
        {"owned by another process", (unsigned long)self, self + 1, true, std::nullopt},
        {"an owner that names no process", std::nullopt, self, true, std::nullopt},
        {"an owner that never answers", (unsigned long)self, self, false, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PrimaryOwner owner(row.namedPid, words.toUtf8(), row.answers);
        EXPECT_EQ(QCoro::waitFor(primary.text(row.asked, std::nullopt, 200ms)), row.expected);
    }
}

// Over `ssh -X` every program reads as one process, the local ssh client: the X client tells
// whose the selection is. Two X clients of this one process stand in for two remote programs.
TEST_F(X11PrimarySelectionTest, GivesTheTextOnlyToTheXClientThatOwnsIt)
{
    const qint64 self = QCoreApplication::applicationPid();
    PrimaryOwner first((unsigned long)self, QByteArrayLiteral("the first program's line"));
    ClientWindow second((unsigned long)self);
    X11ActiveWindow active;
    const struct {
        const char* name;
        ClientWindow& focused;
        std::optional<QString> expected;
    } rows[] = {
        {"the owner focused", first, QStringLiteral("the first program's line")},
        {"another program of the process focused", second, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        row.focused.activate();
        const std::optional<FocusedApplication> focused = active.read();
        ASSERT_TRUE(focused);
        ASSERT_TRUE(focused->client);
        EXPECT_EQ(focused->pid, self);
        EXPECT_EQ(QCoro::waitFor(primary.text(focused->pid, focused->client, 200ms)), row.expected);
    }
}

TEST_F(X11PrimarySelectionTest, AnOwnerThatNeverAnswersNeverHoldsUpTheMainThread)
{
    PrimaryOwner owner(4242, QByteArrayLiteral("never sent"), false);
    QElapsedTimer sinceLastTick;
    qint64 longestGap = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, sinceLastTick.restart());
    });
    ticker.start(10);
    sinceLastTick.start();

    EXPECT_EQ(QCoro::waitFor(primary.text(4242, std::nullopt, 400ms)), std::nullopt);
    EXPECT_LT(longestGap, 200);
}

} // namespace
} // namespace ondrila
