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

// Where nothing measures the scale, the one at which the element's rectangles fall inside its
// window keeps the panels with the text.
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
    // A window of 800x600 at (1600, 900) on the screen.
    const QRect window(1600, 900, 800, 600);
    const QRect fieldAt2(850, 500, 150, 20); // (1700, 1000) at 200%
    const QRect fieldAt1(1700, 1000, 300, 40);
    const Row rows[] = {
        {"measured", {1.5, window}, {fieldAt1}, 1, {1.5, Basis::measured}},
        {"a target at 200% beside the program at 100%", {std::nullopt, window}, {fieldAt2}, 1, {2, Basis::fitsWindow}},
        {"a target at 100% beside the program at 200%", {std::nullopt, window}, {fieldAt1}, 2, {1, Basis::fitsWindow}},
        {"the program's own scale where it fits", {std::nullopt, QRect(0, 0, 2000, 1200)}, {QRect(400, 300, 100, 20)}, 2,
         {2, Basis::fitsWindow}},
        {"the nearest to the program's where several fit", {std::nullopt, QRect(1000, 600, 1200, 900)},
         {QRect(500, 300, 100, 20)}, 4, {3.5, Basis::fitsWindow}},
        {"the field must fit as well as the selection", {std::nullopt, QRect(0, 0, 1200, 800)},
         {QRect(100, 100, 40, 10), QRect(100, 100, 700, 30)}, 2, {1.5, Basis::fitsWindow}},
        {"an edge rounded to the unit", {std::nullopt, window}, {QRect(800, 450, 400, 300)}, 1, {2, Basis::fitsWindow}},
        {"nothing fits", {std::nullopt, window}, {QRect(10, 10, 50, 20)}, 1.5, {1.5, Basis::programs}},
        {"no window", {}, {fieldAt2}, 1.25, {1.25, Basis::programs}},
        {"no rectangles", {std::nullopt, window}, {}, 1, {1, Basis::programs}},
    };
    for (const Row& row : rows) {
        const ScaleChoice choice = ExtentsScale::choose(row.reading, row.rects, row.ownRatio);
        EXPECT_EQ(choice.scale, row.choice.scale) << row.name;
        EXPECT_EQ(choice.basis, row.choice.basis) << row.name;
    }
}

TEST(ExtentsScaleTest, ExtentsLandInTheProgramsCoordinates)
{
    struct Row {
        const char* name;
        QRect extents;
        qreal scale;
        qreal ownRatio;
        QRect logical;
    };
    const Row rows[] = {
        {"both at 100%", {456, 330, 90, 18}, 1, 1, {456, 330, 90, 18}},
        {"logical target at the program's 200%", {456, 330, 90, 18}, 2, 2, {456, 330, 90, 18}},
        {"logical target at the program's 150%", {669, 465, 60, 15}, 1.5, 1.5, {669, 465, 60, 15}},
        {"target at 100% beside the program at 200%", {912, 660, 180, 36}, 1, 2, {456, 330, 90, 18}},
        {"target at 100% beside the program at 150%", {900, 600, 90, 30}, 1, 1.5, {600, 400, 60, 20}},
        {"target at 200% beside the program at 100%", {456, 330, 90, 18}, 2, 1, {912, 660, 180, 36}},
        {"fractions take in every pixel touched", {1, 1, 1, 1}, 1, 1.5, {0, 0, 2, 2}},
        {"no ratio of the program's own", {10, 20, 30, 40}, 1, 0, {10, 20, 30, 40}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ExtentsScale::toLogical(row.extents, row.scale, row.ownRatio), row.logical) << row.name;
}

} // namespace
} // namespace ondrila
