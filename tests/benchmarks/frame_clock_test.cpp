#include "benchmarks/frame_clock.h"

#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <thread>

namespace ondrila::bench {
namespace {

using namespace std::chrono_literals;

constexpr auto paintTime = 40ms;
constexpr std::chrono::milliseconds afterwards = 1s; // work that follows a frame

// A window whose paint takes a known time, and tells whether it painted the changed state.
class SlowView : public QWidget {
public:
    bool changed = false;
    bool paintedChanged = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), changed ? Qt::black : Qt::white);
        paintedChanged = changed;
        std::this_thread::sleep_for(paintTime);
    }
};

class FrameClockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.resize(200, 100);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        QTest::qWait(100); // the first frames are out
    }

    SlowView view;
};

TEST_F(FrameClockTest, TheTimeHoldsThePaintOfTheFrameThatShowsTheChange)
{
    struct Case {
        const char* what;
        std::function<void(SlowView&)> action;
    };
    const std::vector<Case> cases {
        {"changed and repainted at once",
         [](SlowView& view) {
             view.changed = true;
             view.update();
         }},
        {"a frame of the old state first, the change from the event loop after",
         [](SlowView& view) {
             view.update();
             QTimer::singleShot(10, &view, [&view] {
                 view.changed = true;
                 view.update();
             });
         }},
    };
    for (const Case& c : cases) {
        view.changed = false;
        view.repaint();
        FrameClock clock(view);
        const std::optional<double> milliseconds = clock.time([&] { c.action(view); }, [&] { return view.changed; });
        ASSERT_TRUE(milliseconds) << c.what;
        EXPECT_TRUE(view.paintedChanged) << c.what;
        EXPECT_GE(*milliseconds, double(paintTime.count())) << c.what;
    }
}

TEST_F(FrameClockTest, WorkAfterTheFrameIsNoPartOfTheTime)
{
    // A zero timer runs in the pass of the event loop that paints the frame, after it.
    QTimer later;
    later.setSingleShot(true);
    later.setInterval(0);
    QObject::connect(&later, &QTimer::timeout, [] { std::this_thread::sleep_for(afterwards); });
    FrameClock clock(view);
    const std::optional<double> milliseconds = clock.time(
        [&] {
            view.changed = true;
            view.update();
            later.start();
        },
        [&] { return view.changed; });
    ASSERT_TRUE(milliseconds);
    EXPECT_TRUE(view.paintedChanged);
    EXPECT_GE(*milliseconds, double(paintTime.count()));
    EXPECT_LT(*milliseconds, double(afterwards.count()));
}

TEST_F(FrameClockTest, NoFrameOfTheChangeIsNoTime)
{
    FrameClock clock(view);
    EXPECT_FALSE(clock.time([&] { view.update(); }, [] { return false; }, 300ms));
}

} // namespace
} // namespace ondrila::bench
