#include "platform/accessibility/kept_scales.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

const QString editor = QStringLiteral(":1.42");
const WindowGeometry atHome {QRect(100, 100, 800, 600), QMargins(1, 26, 1, 1)};
// The text as a program at 200% reports it: inside its window at that scale, or running past it.
const WindowGeometry moved {QRect(150, 120, 800, 600), atHome.frame};
const std::vector<QRect> inside {QRect(100, 100, 50, 10)};
const std::vector<QRect> pastTheWindow {QRect(100, 100, 50, 10), QRect(100, 400, 50, 10)};

// Each reading asks the application only when the kept scale no longer holds.
TEST(KeptScalesTest, TheScaleIsMeasuredAgainOnlyWhenItMayNoLongerHold)
{
    struct Reading {
        quint32 window = 7;
        WindowGeometry geometry = atHome;
        std::vector<QRect> rects = inside;
        std::optional<qreal> answer = 2; // what the application's window measures, when asked
        bool asks = true;
        std::optional<qreal> measured = 2;
    };
    struct Row {
        const char* name;
        std::vector<Reading> readings;
    };
    const Reading kept {.asks = false};
    const Reading keptPastTheWindow {.rects = pastTheWindow, .asks = false};
    const Row rows[] = {
        {"kept while the text lies inside the window", {{}, kept, kept}},
        {"a selection running past the window is measured against once",
         {{.rects = pastTheWindow}, keptPastTheWindow, keptPastTheWindow}},
        {"text that goes out of the window is measured again once, and again when it next goes out",
         {{}, kept, {.rects = pastTheWindow}, keptPastTheWindow, kept, {.rects = pastTheWindow}, keptPastTheWindow}},
        {"the scale measured when the text goes out is taken",
         {{}, {.rects = pastTheWindow, .answer = 1, .measured = 1}, {.rects = pastTheWindow, .answer = 1, .asks = false, .measured = 1}}},
        {"a window moved", {{}, {.geometry = moved}, {.geometry = moved, .asks = false}}},
        {"a window resized", {{}, {.geometry = {QRect(100, 100, 600, 600), atHome.frame}}}},
        {"a window framed anew", {{}, {.geometry = {atHome.client, QMargins(8, 30, 8, 8)}}}},
        {"another window of the application", {{}, {.window = 8}, {.window = 8, .asks = false}}},
        {"a measurement that fails is asked again",
         {{.answer = std::nullopt, .measured = std::nullopt}, {.answer = std::nullopt, .measured = std::nullopt}, {}, kept}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        KeptScales scales;
        for (std::size_t i = 0; i < row.readings.size(); ++i) {
            SCOPED_TRACE(i);
            const Reading& reading = row.readings[i];
            int asked = 0;
            const WindowScale scale = scales.read(editor, reading.window, reading.geometry, reading.rects, [&] {
                ++asked;
                return reading.answer ? std::optional(UnitScale {*reading.answer, QPoint()}) : std::nullopt;
            });
            EXPECT_EQ(asked, reading.asks ? 1 : 0);
            EXPECT_EQ(scale.measured ? std::optional(scale.measured->scale) : std::nullopt, reading.measured);
            EXPECT_EQ(scale.window, reading.geometry.outer());
        }
    }
}

// Applications are kept apart: one's window tells nothing of another's.
TEST(KeptScalesTest, EachApplicationKeepsItsOwnScale)
{
    KeptScales scales;
    const auto answering = [](qreal scale) { return [scale] { return std::optional(UnitScale {scale, QPoint()}); }; };
    EXPECT_EQ(scales.read(editor, 7, atHome, inside, answering(2)).measured, (UnitScale {2, QPoint()}));
    const WindowScale other = scales.read(QStringLiteral(":1.43"), 7, atHome, {QRect(150, 150, 50, 10)}, answering(1));
    EXPECT_EQ(other.measured, (UnitScale {1, QPoint()}));
    EXPECT_FALSE(other.lastMeasured);
    EXPECT_EQ(scales.read(editor, 7, atHome, inside, answering(3)).measured, (UnitScale {2, QPoint()}));
}

} // namespace
} // namespace ondrila
