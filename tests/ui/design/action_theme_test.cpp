#include "ui/design/action_theme.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

TEST(ActionThemeTest, Presets)
{
    struct Row {
        const char* name;
        ActionTheme theme;
        QStringView symbol;
        ActionTheme::LoadingStyle loading;
        QColor lightTint, darkTint, lightOnTint, darkOnTint;
    };
    const std::vector<Row> rows {
        {"dictate", ActionTheme::dictate, u"waveform", ActionTheme::LoadingStyle::inverse,
         QColor(0x0A0A0A), QColor(0xFFFFFF), QColor(0xFFFFFF), QColor(0x0A0A0A)},
        {"edit", ActionTheme::edit, u"wand.and.sparkles", ActionTheme::LoadingStyle::tinted,
         QColor(0x0F8F7E), QColor(0x2BB5A3), QColor(0xFFFFFF), QColor(0x0A0A0A)},
        {"ask", ActionTheme::ask, u"sparkles", ActionTheme::LoadingStyle::tinted, QColor(0xFF6900),
         QColor(0xFF6900), QColor(0x0A0A0A), QColor(0x0A0A0A)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.theme.symbol, row.symbol);
        EXPECT_EQ(row.theme.loading, row.loading);
        EXPECT_EQ(row.theme.tint.resolved(Appearance::light), row.lightTint);
        EXPECT_EQ(row.theme.tint.resolved(Appearance::dark), row.darkTint);
        EXPECT_EQ(row.theme.onTint.resolved(Appearance::light), row.lightOnTint);
        EXPECT_EQ(row.theme.onTint.resolved(Appearance::dark), row.darkOnTint);
    }
}

TEST(ActionThemeTest, ThemeOfAMode)
{
    EXPECT_EQ(ActionTheme::forMode(HUDMode::dictate()).symbol, ActionTheme::dictate.symbol);
    EXPECT_EQ(ActionTheme::forMode(HUDMode::edit()).symbol, ActionTheme::edit.symbol);
    EXPECT_EQ(ActionTheme::forMode(HUDMode::ask(true)).symbol, ActionTheme::ask.symbol);
    EXPECT_EQ(ActionTheme::forMode(HUDMode::ask(false)).symbol, ActionTheme::ask.symbol);
}

TEST(ActionThemeTest, ThemeOfAnActionKind)
{
    EXPECT_EQ(ActionTheme::forKind(ActionKind::dictate).symbol, ActionTheme::dictate.symbol);
    EXPECT_EQ(ActionTheme::forKind(ActionKind::edit).symbol, ActionTheme::edit.symbol);
    EXPECT_EQ(ActionTheme::forKind(ActionKind::ask).symbol, ActionTheme::ask.symbol);
    EXPECT_EQ(ActionTheme::forKind(ActionKind::ask).tint, ActionTheme::ask.tint);
}

TEST(ActionThemeTest, SoftTintIsTheTintAtSixteenPercent)
{
    const QColor soft = ActionTheme::edit.softTint(Appearance::light);
    EXPECT_EQ(soft.rgb(), QColor(0x0F8F7E).rgb());
    EXPECT_NEAR(soft.alphaF(), 0.16, 1e-4);
}

} // namespace
} // namespace ondrila
