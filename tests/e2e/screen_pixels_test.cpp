#include "tests/e2e/screen_pixels.h"

#include "tests/e2e/reference_hud.h"

#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace ondrila::e2e {
namespace {

using std::chrono::milliseconds;

// A translucent panel that is on the screen from its map but draws its capsule only when told.
class LateCapsule : public QWidget {
public:
    LateCapsule()
    {
        setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
        setAttribute(Qt::WA_TranslucentBackground);
        setGeometry(200, 200, 240, 60);
    }

    void draw()
    {
        m_drawn = true;
        repaint();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!m_drawn)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient fill(0, 0, 0, height());
        fill.setColorAt(0, QColor(40, 40, 48));
        fill.setColorAt(1, QColor(90, 90, 110));
        painter.setBrush(fill);
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(rect(), height() / 2.0, height() / 2.0);
    }

private:
    bool m_drawn = false;
};

QImage filled(QSize size, QRgb colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

TEST(ScreenPixelsTest, OnlyADrawingCountsNotAFillOrACaret)
{
    const QSize size(100, 40);
    const QImage background = filled(size, qRgb(240, 240, 240));
    QImage caret = background;
    for (int y = 5; y < 35; ++y)
        caret.setPixel(50, y, qRgb(0, 0, 0));
    QImage drawing = background;
    {
        QPainter painter(&drawing);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(30, 30, 40));
        painter.drawRoundedRect(QRect(QPoint(), size), 20, 20);
    }
    const struct {
        const char* what;
        QImage now;
        bool drawn;
    } cases[] = {
        {"unchanged", background, false},
        {"a window's fill at its map", filled(size, qRgb(0, 0, 0)), false},
        {"a caret", caret, false},
        {"a capsule", drawing, true},
        {"nothing read", QImage(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScreenPixels::showsDrawing(background, c.now), c.drawn) << c.what;
}

// A window on the screen at once that draws 100 ms later is measured at its drawing, not its map:
// the X server reports damage over a translucent window as soon as it maps.
TEST(ScreenPixelsTest, AWindowThatDrawsLateIsMeasuredAtItsDrawing)
{
    const ScreenPixels pixels;
    ASSERT_TRUE(pixels.isOpen()) << "needs an X display";
    LateCapsule capsule;
    const QImage before = pixels.grab(capsule.geometry());
    ASSERT_FALSE(before.isNull());

    QTimer drawLater;
    drawLater.setSingleShot(true);
    drawLater.setTimerType(Qt::PreciseTimer);
    QObject::connect(&drawLater, &QTimer::timeout, &capsule, &LateCapsule::draw);
    capsule.show();
    const auto shown = std::chrono::steady_clock::now();
    drawLater.start(100);
    const auto drawn = pixels.waitForDrawing(capsule.geometry(), before, milliseconds(5000));
    ASSERT_TRUE(drawn) << "the capsule never showed";
    const auto after = std::chrono::duration_cast<milliseconds>(*drawn - shown);
    EXPECT_GE(after.count(), 100);
    EXPECT_LT(after.count(), 1000);
}

// The benchmarks' reference panel, drawing 100 ms after its window is exposed, is measured at its
// drawing: the map, which comes first, is not the frame.
TEST(ScreenPixelsTest, TheReferencePanelIsMeasuredAtItsDrawingNotItsMap)
{
    const ScreenPixels pixels;
    DesktopInput input;
    ASSERT_TRUE(pixels.isOpen() && input.isOpen()) << "needs an X display";
    const QRect place(300, 300, 240, 60);
    ReferenceHud reference(place, QRegion(QRect(QPoint(), place.size()).adjusted(4, 4, -4, -4)), milliseconds(100));
    QString why;
    ASSERT_TRUE(reference.start(why)) << qPrintable(why);

    const std::optional<ReferenceHud::Sample> sample = reference.show(input, pixels);
    ASSERT_TRUE(sample) << "the reference panel never showed";
    const auto toMap = std::chrono::duration_cast<milliseconds>(sample->mapped - sample->down);
    const auto toFrame = std::chrono::duration_cast<milliseconds>(sample->drawn - sample->down);
    EXPECT_GE(toFrame.count(), 100);
    EXPECT_LT(toFrame.count(), 5000);
    EXPECT_LT(toMap, toFrame);
    EXPECT_TRUE(reference.hide(input)) << "the reference panel stayed";
}

} // namespace
} // namespace ondrila::e2e
