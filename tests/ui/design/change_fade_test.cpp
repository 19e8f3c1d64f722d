#include "ui/design/change_fade.h"
#include "ui/design/view_environment.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace ondrila {
namespace {

// A constant green left half and a right half whose colour changes.
class Swatch : public QWidget {
public:
    using QWidget::QWidget;
    QColor right = Qt::red;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(0, 0, width() / 2, height(), Qt::green);
        painter.fillRect(width() / 2, 0, width() - width() / 2, height(), right);
    }
};

// Within rounding of each other.
bool near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 && std::abs(a.blue() - b.blue()) <= 3;
}

struct Scene {
    QWidget window;
    Swatch* swatch = new Swatch(&window);

    explicit Scene(bool reduceMotion)
    {
        window.resize(100, 40);
        swatch->setGeometry(0, 0, 100, 40);
        setViewEnvironment(window, {.reduceMotion = reduceMotion});
        window.show();
    }

    QColor at(QPoint point) { return window.grab().toImage().pixelColor(point); }
};

TEST(ChangeFadeTest, WhatChangesBlendsWhileWhatStaysKeepsItsColour)
{
    Scene scene(false);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scene.window));
    ChangeFade fade(*scene.swatch, easeInOut(std::chrono::milliseconds(400)));
    fade.change([&] { scene.swatch->right = Qt::blue; });
    ASSERT_TRUE(fade.isRunning());
    fade.animation().pause();
    EXPECT_EQ(scene.at({75, 20}), QColor(Qt::red)) << "the change shows before it starts";

    QApplication::processEvents();
    fade.animation().setCurrentTime(200); // halfway on the curve
    const QColor middle = scene.at({75, 20});
    EXPECT_NEAR(middle.red(), 128, 3);
    EXPECT_NEAR(middle.blue(), 128, 3);
    EXPECT_TRUE(near(scene.at({25, 20}), Qt::green)) << "an unchanged part dims during the change";

    fade.animation().setCurrentTime(400);
    EXPECT_FALSE(fade.isRunning());
    EXPECT_EQ(scene.at({75, 20}), QColor(Qt::blue));
    EXPECT_EQ(scene.swatch->graphicsEffect(), nullptr);
    EXPECT_EQ(scene.window.findChildren<QWidget*>().size(), 1) << "the old look stays over the widget";
}

TEST(ChangeFadeTest, APartThatGoesOnChangingDuringTheFadeBlendsInItsLatestLook)
{
    Scene scene(false);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scene.window));
    ChangeFade fade(*scene.swatch, easeInOut(std::chrono::milliseconds(400)));
    fade.change([&] { scene.swatch->right = Qt::blue; });
    fade.animation().pause();
    QApplication::processEvents();
    fade.animation().setCurrentTime(100);
    scene.swatch->right = Qt::yellow; // moves on by itself, as a nested fade or a rising note does
    fade.animation().setCurrentTime(200);
    EXPECT_TRUE(near(scene.at({75, 20}), QColor(255, 128, 0))) << "the blend shows the new look as it was at the start";
}

TEST(ChangeFadeTest, ALivePartStaysOutOfTheBlendAndSlidesFromWhereItWas)
{
    Scene scene(false);
    auto* square = new Swatch(scene.swatch);
    square->right = Qt::black;
    square->setGeometry(-10, 10, 20, 20); // its black half from 0 to 10
    square->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scene.window));
    ChangeFade fade(*scene.swatch, easeInOut(std::chrono::milliseconds(400)));
    fade.setLiveParts([&] { return std::vector<QWidget*> {square}; });
    std::vector<qreal> followed;
    fade.setFollower([&](qreal progress) { followed.push_back(progress); });
    fade.change([&] {
        scene.swatch->right = Qt::blue;
        square->move(50, 10);
    });
    fade.animation().pause();
    QApplication::processEvents();
    fade.animation().setCurrentTime(200); // halfway on the curve
    ASSERT_FALSE(followed.empty());
    EXPECT_DOUBLE_EQ(followed.back(), 0.5);
    EXPECT_TRUE(near(scene.at({32, 20}), Qt::black)) << "the part is not halfway, or blended";
    EXPECT_TRUE(near(scene.at({5, 20}), Qt::green)) << "the part leaves a ghost where it was";
    const QColor right = scene.at({65, 20});
    EXPECT_TRUE(near(right, QColor(128, 0, 128))) << "the part leaves a ghost where it goes";
}

TEST(ChangeFadeTest, UnderReduceMotionAndOffScreenTheChangeShowsAtOnce)
{
    for (const bool reduceMotion : {true, false}) {
        Scene scene(reduceMotion);
        if (!reduceMotion)
            scene.window.hide();
        ChangeFade fade(*scene.swatch, easeInOut(std::chrono::milliseconds(400)));
        fade.change([&] { scene.swatch->right = Qt::blue; });
        EXPECT_FALSE(fade.isRunning());
        EXPECT_EQ(scene.at({75, 20}), QColor(Qt::blue));
    }
}

} // namespace
} // namespace ondrila
