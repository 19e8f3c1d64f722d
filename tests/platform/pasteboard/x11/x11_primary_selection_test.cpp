#include "platform/pasteboard/x11/x11_primary_selection.h"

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

// Another client that owns PRIMARY from a window with the given _NET_WM_PID (none: no such
// property) and, when it answers, sends the text as UTF-8.
class PrimaryOwner {
public:
    PrimaryOwner(std::optional<unsigned long> pid, QByteArray text, bool answers = true)
        : m_display(XOpenDisplay(nullptr))
        , m_text(std::move(text))
        , m_answers(answers)
    {
        m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 1, 1, 0, 0, 0);
        if (pid) {
            XChangeProperty(m_display, m_window, XInternAtom(m_display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(&*pid), 1);
        }
        XSetSelectionOwner(m_display, XA_PRIMARY, m_window, CurrentTime);
        XSync(m_display, False);
        m_thread = std::thread([this] { serve(); });
    }
    ~PrimaryOwner()
    {
        m_stop = true;
        m_thread.join();
        XDestroyWindow(m_display, m_window);
        XCloseDisplay(m_display);
    }

private:
    void serve()
    {
        const Atom utf8 = XInternAtom(m_display, "UTF8_STRING", False);
        while (!m_stop) {
            XEvent event;
            if (!XCheckTypedWindowEvent(m_display, m_window, SelectionRequest, &event)) {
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
                XChangeProperty(m_display, request.requestor, request.property, utf8, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(m_text.constData()), int(m_text.size()));
                reply.property = request.property;
            }
            XSendEvent(m_display, request.requestor, False, 0, reinterpret_cast<XEvent*>(&reply));
            XFlush(m_display);
        }
    }

    Display* m_display;
    Window m_window = None;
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
        EXPECT_EQ(QCoro::waitFor(primary.text(row.asked, 200ms)), row.expected);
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

    EXPECT_EQ(QCoro::waitFor(primary.text(4242, 400ms)), std::nullopt);
    EXPECT_LT(longestGap, 200);
}

} // namespace
} // namespace ondrila
