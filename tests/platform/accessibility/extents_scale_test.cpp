#include "platform/accessibility/extents_scale.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

TEST(ExtentsScaleTest, AWindowsExtentsBesideItsXGeometryTellTheScale)
{
    struct Row {
        const char* name;
        QSize extents;
        QSize device;
        std::optional<qreal> scale;
    };
    const Row rows[] = {
        {"device pixels", {800, 600}, {800, 600}, 1},
        {"logical at 200%", {400, 300}, {800, 600}, 2},
        {"logical at 150%", {400, 300}, {600, 450}, 1.5},
        {"logical at 125%", {640, 480}, {800, 600}, 1.25},
        {"odd size rounded by the toolkit at 150%", {401, 301}, {601, 451}, 1.5},
        {"GTK's frame with borders and a title bar at 200%", {401, 314}, {800, 600}, 2},
        {"GTK's frame at scale 1", {402, 327}, {400, 300}, 1},
        {"a dialog beside its main window", {300, 200}, {800, 600}, std::nullopt},
        {"a window of another size at 100%", {700, 600}, {800, 600}, std::nullopt},
        {"shorter on the bus than on the X server", {400, 250}, {800, 600}, std::nullopt},
        {"taller than any title bar makes it", {400, 350}, {800, 600}, std::nullopt},
        {"larger on the bus than on the X server", {800, 600}, {400, 300}, std::nullopt},
        {"no extents", {0, 0}, {800, 600}, std::nullopt},
        {"no window", {800, 600}, {0, 0}, std::nullopt},
        {"empty height", {800, 0}, {800, 600}, std::nullopt},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ExtentsScale::measure(row.extents, row.device), row.scale) << row.name;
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
