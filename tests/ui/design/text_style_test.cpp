#include "ui/design/text_style.h"

#include "ui/design/ondrila_palette.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

TEST(TextStyleTest, SizesInLogicalPixelsAndDefaultWeights)
{
    struct Row {
        TextStyle style;
        int pixelSize;
        QFont::Weight weight;
    };
    const std::vector<Row> rows {
        {TextStyle::title2, 17, QFont::Normal},   {TextStyle::title3, 15, QFont::Normal},
        {TextStyle::headline, 13, QFont::DemiBold}, {TextStyle::body, 13, QFont::Normal},
        {TextStyle::callout, 12, QFont::Normal},  {TextStyle::caption, 10, QFont::Normal},
        {TextStyle::subheadline, 11, QFont::Normal},
        {TextStyle::caption2, 10, QFont::Normal},
    };
    QFont base;
    base.setPointSize(20);
    base.setItalic(true);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pixelSize);
        const QFont font = textFont(base, row.style);
        EXPECT_EQ(font.pixelSize(), row.pixelSize);
        EXPECT_EQ(font.weight(), row.weight);
        EXPECT_TRUE(font.italic()); // the rest of the base font stays
    }
    EXPECT_EQ(textFont(base, TextStyle::headline, QFont::Medium).weight(), QFont::Medium);
}

TEST(TextStyleTest, ForegroundStylesAreOpacitiesOfTheTextColour)
{
    for (Appearance appearance : {Appearance::light, Appearance::dark}) {
        const QPalette palette = ondrilaPalette(appearance);
        const QColor text = palette.color(QPalette::WindowText);
        const std::vector<std::pair<ForegroundStyle, qreal>> rows {
            {ForegroundStyle::primary, 1},
            {ForegroundStyle::secondary, 0.5},
            {ForegroundStyle::tertiary, 0.26},
            {ForegroundStyle::quaternary, 0.1},
        };
        for (const auto& [style, opacity] : rows) {
            const QColor color = foreground(palette, style);
            EXPECT_EQ(color.rgb(), text.rgb());
            EXPECT_NEAR(color.alphaF(), opacity, 1e-3);
        }
    }
}

} // namespace
} // namespace ondrila
