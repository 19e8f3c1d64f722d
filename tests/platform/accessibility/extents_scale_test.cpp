#include "platform/accessibility/extents_scale.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

// Frames as window managers draw them: openbox's default (a border of 1 and a title bar), themes
// with wide borders, a tall title bar; GTK counts the frame in its window's extents, Qt does not.
const QMargins noFrame;
const QMargins thinFrame(1, 26, 1, 1);
const QMargins frame8(8, 30, 8, 8);
const QMargins frame12(12, 34, 12, 12);
const QMargins tallTitle(2, 64, 2, 2);

TEST(ExtentsScaleTest, AWindowsExtentsBesideItsXGeometryTellTheScale)
{
    struct Row {
        const char* name;
        QSize extents;
        QSize client; // device pixels
        QMargins frame;
        std::optional<qreal> scale;
    };
    const Row rows[] = {
        {"device pixels", {800, 600}, {800, 600}, noFrame, 1},
        {"Qt at 200%", {400, 300}, {800, 600}, thinFrame, 2},
        {"Qt at 150%", {400, 300}, {600, 450}, frame8, 1.5},
        {"Qt at 125%", {640, 480}, {800, 600}, noFrame, 1.25},
        {"odd size rounded by the toolkit at 150%", {401, 301}, {601, 451}, noFrame, 1.5},
        {"GTK at 200%, a thin frame", {401, 314}, {800, 600}, thinFrame, 2},
        {"GTK at 200%, a frame of 8", {408, 319}, {800, 600}, frame8, 2},
        {"GTK at 200%, a frame of 12", {412, 323}, {800, 600}, frame12, 2},
        {"GTK at 200%, a tall title bar", {402, 333}, {800, 600}, tallTitle, 2},
        {"GTK at 100%, a frame of 12", {424, 346}, {400, 300}, frame12, 1},
        {"GTK at 100%, a tall title bar", {404, 366}, {400, 300}, tallTitle, 1},
        {"GTK at 150% (scale 2), a frame of 8", {308, 244}, {600, 450}, frame8, 2},
        {"a small window in a wide frame is not taken for a larger scale", {80, 80}, {80, 80}, QMargins(10, 10, 10, 10), 1},
        {"GTK's frame where the window manager does not tell it", {408, 319}, {800, 600}, noFrame, std::nullopt},
        {"a dialog beside its main window", {300, 200}, {800, 600}, frame8, std::nullopt},
        {"a window of another size at 100%", {700, 600}, {800, 600}, noFrame, std::nullopt},
        {"larger on the bus than on the X server", {800, 600}, {400, 300}, noFrame, std::nullopt},
        {"no extents", {0, 0}, {800, 600}, noFrame, std::nullopt},
        {"no window", {800, 600}, {0, 0}, noFrame, std::nullopt},
    };
    for (const Row& row : rows) {
        const WindowGeometry window {QRect(QPoint(100, 80), row.client), row.frame};
        EXPECT_EQ(ExtentsScale::measure(row.extents, window), row.scale) << row.name;
    }
}

// Where a window lies on the bus beside where it lies on the X server tells which point the
// application's units scale about: GTK scales the whole X screen about (0, 0), Qt each monitor
// about its top-left (here a second monitor at device x 2560).
TEST(ExtentsScaleTest, AWindowsPlaceTellsThePointItsUnitsScaleAbout)
{
    struct Row {
        const char* name;
        QRect extents;
        QRect client; // device pixels
        QMargins frame;
        std::optional<UnitScale> scale;
    };
    const Row rows[] = {
        {"device pixels on the right monitor", {3000, 300, 800, 600}, {3000, 300, 800, 600}, thinFrame, UnitScale {1, {}}},
        {"Qt at 200% on the left monitor", {200, 150, 400, 300}, {400, 300, 800, 600}, thinFrame, UnitScale {2, {}}},
        {"Qt at 200% on the right monitor", {2689, 227, 400, 300}, {2818, 454, 800, 600}, thinFrame, UnitScale {2, {2560, 0}}},
        {"Qt at 150% on the right monitor", {2760, 200, 400, 300}, {2860, 300, 600, 450}, frame8, UnitScale {1.5, {2560, 0}}},
        {"Qt at 200% on a monitor below", {200, 1800, 400, 300}, {400, 2000, 800, 600}, noFrame, UnitScale {2, {0, 1600}}},
        {"GTK at 200% on the right monitor, its frame counted", {1496, 199, 408, 319}, {3000, 428, 800, 600}, frame8,
         UnitScale {2, {}}},
        {"GTK at 200%, its edges rounded to the unit", {1501, 150, 401, 314}, {3001, 326, 800, 600}, thinFrame,
         UnitScale {2, {}}},
        {"no scale, no origin", {2689, 227, 300, 200}, {2818, 454, 800, 600}, thinFrame, std::nullopt},
    };
    for (const Row& row : rows) {
        const WindowGeometry window {row.client, row.frame};
        EXPECT_EQ(ExtentsScale::measure(row.extents, window), row.scale) << row.name;
    }
}

// A scale measured before of a window that has kept its size holds while the element's rectangles
// still lie inside the window at it.
TEST(ExtentsScaleTest, AKeptScaleHoldsWhileItPlacesTheTextInsideTheWindow)
{
    struct Row {
        const char* name;
        UnitScale kept;
        QRect window; // device pixels, frame included
        std::vector<QRect> rects;
        bool holds;
    };
    const QRect rightMaximized(2560, 0, 2560, 1600);
    const Row rows[] = {
        {"the scale it was measured at", {2, {}}, rightMaximized, {QRect(1500, 400, 100, 20)}, true},
        {"a maximized window gone from 200% to 100%", {2, {}}, rightMaximized, {QRect(3000, 800, 200, 40)}, false},
        {"a maximized window gone from 100% to 200%", {1, {}}, rightMaximized, {QRect(1500, 400, 100, 20)}, false},
        {"a Qt window moved to the right monitor", {2, {}}, QRect(2818, 454, 800, 600), {QRect(2700, 300, 378, 185)}, false},
        {"a Qt window on the right monitor", {2, {2560, 0}}, QRect(2818, 454, 800, 600), {QRect(2700, 300, 378, 185)}, true},
        {"every rectangle must lie inside", {2, {}}, rightMaximized, {QRect(1500, 400, 100, 20), QRect(3000, 800, 200, 40)},
         false},
        {"no rectangles", {2, {}}, rightMaximized, {}, true},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ExtentsScale::places(row.kept, row.rects, row.window), row.holds) << row.name;
}

// Where nothing measures the scale, the application's last measured one, else the one scale at
// which the element's rectangles fall inside its window, keeps the panels with the text.
TEST(ExtentsScaleTest, AnUnmeasuredScaleIsTheOneAtWhichTheTextFitsItsWindow)
{
    struct Row {
        const char* name;
        WindowScale reading;
        std::vector<QRect> rects;
        qreal ownRatio;
        ScaleChoice choice;
    };
    using Basis = ScaleChoice::Basis;
    const UnitScale at2 {2, {}};
    // A window of 800x600 at (1600, 900) on the screen.
    const QRect window(1600, 900, 800, 600);
    const QRect fieldAt2(850, 500, 300, 20); // (1700, 1000) at 200%
    const QRect fieldAt1(1700, 1000, 300, 40);
    const QRect maximized(0, 0, 2560, 1600);
    // A window at (200, 200) whose text view fits it at 200%, and a selection running past its
    // bottom, as select-all in a long document does.
    const QRect tall(200, 200, 1600, 1200);
    const std::vector<QRect> pastTheBottom {QRect(200, 200, 640, 480), QRect(210, 210, 500, 600)};
    const Row rows[] = {
        {"measured", {UnitScale {1.5, {}}, window}, {fieldAt1}, 1, {{1.5, {}}, Basis::measured}},
        {"measured with its origin", {UnitScale {2, {2560, 0}}, window}, {fieldAt1}, 1, {{2, {2560, 0}}, Basis::measured}},
        {"a target at 200% beside the program at 100%", {std::nullopt, window}, {fieldAt2}, 1, {at2, Basis::fitsWindow}},
        {"a target at 100% beside the program at 200%", {std::nullopt, window}, {fieldAt1}, 2, {{1, {}}, Basis::fitsWindow}},
        {"the program's own scale where it fits", {std::nullopt, QRect(0, 0, 2000, 1200)}, {QRect(400, 300, 100, 20)}, 2,
         {at2, Basis::fitsWindow}},
        {"the program's own where several others fit", {std::nullopt, QRect(1000, 600, 1200, 900)},
         {QRect(500, 300, 100, 20)}, 4, {{4, {}}, Basis::programs}},
        {"the program's own where a selection runs past the window's bottom", {std::nullopt, tall}, pastTheBottom, 2,
         {at2, Basis::programs}},
        {"the field must fit as well as the selection", {std::nullopt, QRect(150, 150, 1050, 600)},
         {QRect(100, 100, 40, 10), QRect(100, 100, 700, 30)}, 2, {{1.5, {}}, Basis::fitsWindow}},
        {"an edge rounded to the unit", {std::nullopt, window}, {QRect(800, 450, 400, 300)}, 1, {at2, Basis::fitsWindow}},
        {"the last measured scale in a maximized window beside the program at 100%",
         {std::nullopt, maximized, at2}, {QRect(600, 400, 100, 20)}, 1, {at2, Basis::lastMeasured}},
        {"the last measured scale where the text would fit at another", {std::nullopt, window, at2}, {fieldAt1}, 1,
         {at2, Basis::lastMeasured}},
        {"the last measured scale without a window", {std::nullopt, std::nullopt, at2}, {fieldAt2}, 1,
         {at2, Basis::lastMeasured}},
        {"nothing fits", {std::nullopt, window}, {QRect(10, 10, 50, 20)}, 1.5, {{1.5, {}}, Basis::programs}},
        {"no window", {}, {fieldAt2}, 1.25, {{1.25, {}}, Basis::programs}},
        {"no rectangles", {std::nullopt, window}, {}, 1, {{1, {}}, Basis::programs}},
    };
    for (const Row& row : rows) {
        const ScaleChoice choice = ExtentsScale::choose(row.reading, row.rects, row.ownRatio);
        EXPECT_EQ(choice.scale, row.choice.scale) << row.name;
        EXPECT_EQ(choice.basis, row.choice.basis) << row.name;
    }
}

// Qt keeps each monitor's device top-left as its logical top-left: at 200% the right monitor of
// two 2560x1600 ones is logical (2560, 0) 1280x800.
TEST(ExtentsScaleTest, ExtentsLandInTheProgramsCoordinatesOnEachMonitor)
{
    struct Row {
        const char* name;
        QRect extents;
        UnitScale scale;
        MonitorLayout layout;
        QRect logical;
    };
    const auto twoMonitors = [](qreal ratio) {
        return MonitorLayout {{{QRect(0, 0, 2560, 1600), QPointF(0, 0), ratio}, {QRect(2560, 0, 2560, 1600), QPointF(2560, 0), ratio}},
                              ratio};
    };
    const auto one = [](qreal ratio) { return MonitorLayout {{}, ratio}; };
    const Row rows[] = {
        {"both at 100%", {456, 330, 90, 18}, {1, {}}, one(1), {456, 330, 90, 18}},
        {"logical target at the program's 200%", {456, 330, 90, 18}, {2, {}}, one(2), {456, 330, 90, 18}},
        {"logical target at the program's 150%", {669, 465, 60, 15}, {1.5, {}}, one(1.5), {669, 465, 60, 15}},
        {"target at 100% beside the program at 200%", {912, 660, 180, 36}, {1, {}}, one(2), {456, 330, 90, 18}},
        {"target at 100% beside the program at 150%", {900, 600, 90, 30}, {1, {}}, one(1.5), {600, 400, 60, 20}},
        {"target at 200% beside the program at 100%", {456, 330, 90, 18}, {2, {}}, one(1), {912, 660, 180, 36}},
        {"fractions take in every pixel touched", {1, 1, 1, 1}, {1, {}}, one(1.5), {0, 0, 2, 2}},
        {"no ratio of the program's own", {10, 20, 30, 40}, {1, {}}, one(0), {10, 20, 30, 40}},
        {"GTK at 200% on the right monitor, the program at 200%", {1600, 400, 90, 18}, {2, {}}, twoMonitors(2),
         {2880, 400, 90, 18}},
        {"Qt at 200% on the right monitor, the program at 200%", {2880, 400, 90, 18}, {2, {2560, 0}}, twoMonitors(2),
         {2880, 400, 90, 18}},
        {"GTK at 200% on the right monitor, the program at 100%", {1600, 400, 90, 18}, {2, {}}, twoMonitors(1),
         {3200, 800, 180, 36}},
        {"Qt at 200% on the right monitor, the program at 100%", {2880, 400, 90, 18}, {2, {2560, 0}}, twoMonitors(1),
         {3200, 800, 180, 36}},
        {"device pixels on the right monitor, the program at 200%", {3200, 800, 180, 36}, {1, {}}, twoMonitors(2),
         {2880, 400, 90, 18}},
        {"device pixels on the left monitor, the program at 200%", {912, 660, 180, 36}, {1, {}}, twoMonitors(2),
         {456, 330, 90, 18}},
        {"past every monitor's edge, by the nearest", {5200, 800, 20, 20}, {1, {}}, twoMonitors(2), {3880, 400, 10, 10}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ExtentsScale::toLogical(row.extents, row.scale, row.layout), row.logical) << row.name;
}

// A point goes by the monitor that holds it, as a click on the right monitor must land where the
// program placed its panel there.
TEST(ExtentsScaleTest, PointsLandInTheProgramsCoordinatesByTheirMonitor)
{
    const MonitorLayout layout {{{QRect(0, 0, 2560, 1600), QPointF(0, 0), 2}, {QRect(2560, 0, 2560, 1600), QPointF(2560, 0), 2}}, 2};
    struct Row {
        const char* name;
        MonitorLayout layout;
        QPointF device;
        QPointF logical;
    };
    const Row rows[] = {
        {"the left monitor", layout, {1000, 600}, {500, 300}},
        {"the right monitor's top-left", layout, {2560, 0}, {2560, 0}},
        {"the right monitor", layout, {3000, 600}, {2780, 300}},
        {"no monitors", {{}, 2}, {3000, 600}, {1500, 300}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.layout.toLogical(row.device), row.logical) << row.name;
}

} // namespace
} // namespace ondrila
