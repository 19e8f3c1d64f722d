#include "core/async/serial_worker.h"
#include "tests/core/async/task_wait.h"

#include <QTest>

#include <glib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace ondrila {
namespace {

gboolean markRan(gpointer ran)
{
    *static_cast<std::atomic<bool>*>(ran) = true;
    return G_SOURCE_REMOVE;
}

// An idle source on the context, which notes when a loop has served it.
struct Idle {
    explicit Idle(GMainContext* context)
        : source(g_idle_source_new())
    {
        g_source_set_callback(source, &markRan, &ran, nullptr);
        g_source_attach(source, context);
    }
    ~Idle()
    {
        g_source_destroy(source);
        g_source_unref(source);
    }

    GSource* source;
    std::atomic<bool> ran = false;
};

// The test process builds its application object as the program does (keepGlibOffTheGuiThread).
TEST(GlibOffGuiThreadTest, TheGuiThreadServesNoGlibContextAndEachLaterThreadServesItsOwn)
{
    {
        // Where libatspi sets up each connection it opens.
        const Idle onDefault(g_main_context_default());
        QTest::qWait(100);
        EXPECT_FALSE(onDefault.ran) << "the GUI thread's loop serves GLib's default context";
    }

    SerialWorker worker(QStringLiteral("glib test"), QByteArrayLiteral("glib-test"));
    GMainContext* own = nullptr;
    std::unique_ptr<Idle> onOwn;
    auto attach = [&] {
        own = g_main_context_get_thread_default();
        if (own)
            onOwn = std::make_unique<Idle>(own);
    };
    QCoro::Task<> attached = worker.run(std::move(attach));
    ASSERT_TRUE(test::finishes(attached));
    ASSERT_NE(own, nullptr) << "a thread started later runs no GLib context";
    EXPECT_NE(own, g_main_context_default());
    EXPECT_TRUE(QTest::qWaitFor([&] { return onOwn->ran.load(); }, 5000)) << "the thread's loop does not serve its context";
}

} // namespace
} // namespace ondrila
