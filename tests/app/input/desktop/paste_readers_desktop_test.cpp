#include "app/input/pasteboard.h"
#include "tests/app/input/desktop/desktop_text_io.h"
#include "tests/core/async/task_wait.h"
#include "tests/support/spin_until.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include <xcb/xcb.h>

namespace ondrila {
namespace {

using namespace std::chrono_literals;
using ReaderClock = std::chrono::steady_clock;

// One request of a reader, at its time after the paste: the list of formats, or the text.
struct Ask {
    std::chrono::milliseconds at;
    bool text;
};

// Another X client, on a connection and a thread of its own, that reads CLIPBOARD as a paste
// target does; the X server names this process as the reader.
class ScheduledReader {
public:
    explicit ScheduledReader(std::vector<Ask> asks)
        : m_thread([this, asks = std::move(asks)] { run(asks); })
    {
    }
    ~ScheduledReader() { m_thread.join(); }

    bool done() const { return m_done; }
    // What each request for the text got, once done.
    const std::vector<QString>& texts() const { return m_texts; }

private:
    static xcb_atom_t atom(xcb_connection_t* connection, const char* name)
    {
        xcb_intern_atom_reply_t* reply
            = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return value;
    }

    // The property the owner put the answer in, or nothing.
    static QString receive(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property)
    {
        const auto deadline = ReaderClock::now() + 3s;
        while (ReaderClock::now() < deadline) {
            xcb_generic_event_t* event = xcb_poll_for_event(connection);
            if (!event) {
                std::this_thread::sleep_for(1ms);
                continue;
            }
            const bool notify = (event->response_type & 0x7f) == XCB_SELECTION_NOTIFY;
            const bool answered = notify && reinterpret_cast<xcb_selection_notify_event_t*>(event)->property != XCB_ATOM_NONE;
            free(event);
            if (!notify)
                continue;
            if (!answered)
                return QStringLiteral("(refused)");
            xcb_get_property_reply_t* reply = xcb_get_property_reply(
                connection, xcb_get_property(connection, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 16),
                nullptr);
            const QString value = reply ? QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply)),
                                                            xcb_get_property_value_length(reply))
                                        : QString();
            free(reply);
            return value;
        }
        return QStringLiteral("(no answer)");
    }

    void run(const std::vector<Ask>& asks)
    {
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        const xcb_window_t window = xcb_generate_id(connection);
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        const xcb_atom_t clipboard = atom(connection, "CLIPBOARD");
        const xcb_atom_t property = atom(connection, "ONDRILA_TEST_READ");
        const xcb_atom_t targets = atom(connection, "TARGETS");
        const xcb_atom_t utf8 = atom(connection, "UTF8_STRING");
        const auto start = ReaderClock::now();
        for (const Ask& ask : asks) {
            std::this_thread::sleep_until(start + ask.at);
            xcb_convert_selection(connection, window, clipboard, ask.text ? utf8 : targets, property, XCB_CURRENT_TIME);
            xcb_flush(connection);
            const QString answer = receive(connection, window, property);
            if (ask.text)
                m_texts.push_back(answer);
        }
        xcb_disconnect(connection);
        m_done = true;
    }

    std::vector<QString> m_texts;
    std::atomic<bool> m_done = false;
    std::thread m_thread;
};

// However the target reads the pasted text (its formats first, late, more than once, asking for
// its formats between), every read gets it, and the user's clipboard comes back after.
TEST(PasteReadersDesktopTest, EveryReadGetsThePastedTextAndTheClipboardComesBackAfter)
{
    struct Row {
        const char* name;
        std::vector<Ask> asks;
    };
    const std::vector<Row> rows = {
        {"the list of formats, then the text", {{0ms, false}, {300ms, true}}},
        {"late, past the restore's delay", {{1500ms, true}}},
        {"twice, 700 ms apart", {{0ms, true}, {700ms, true}}},
        {"twice, asking for the formats between", {{0ms, true}, {300ms, false}, {600ms, false}, {900ms, true}}},
    };
    test::DesktopTextIO& services = test::DesktopTextIO::instance();
    QClipboard* clipboard = QGuiApplication::clipboard();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        clipboard->setText(QStringLiteral("the user's clipboard"));
        QCoro::Task<bool> pasted = services.pasteboard.paste(QStringLiteral("dictated"), QCoreApplication::applicationPid(),
                                                         {500ms});
        ASSERT_TRUE(test::finishes(pasted));
        const std::size_t reads = std::ranges::count_if(row.asks, [](const Ask& ask) { return ask.text; });
        ScheduledReader reader(row.asks);
        ASSERT_TRUE(test::spinUntil([&] { return reader.done(); }, 10000));
        EXPECT_EQ(reader.texts(), std::vector<QString>(reads, QStringLiteral("dictated")));
        QCoro::Task<> restored = services.pasteboard.awaitPendingRestore();
        ASSERT_TRUE(test::finishes(restored));
        EXPECT_EQ(clipboard->text(), QStringLiteral("the user's clipboard"));
    }
}

} // namespace
} // namespace ondrila
