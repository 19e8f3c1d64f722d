#include "ui/design/flow_layout.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

TEST(FlowLayoutTest, Measure)
{
    struct Row {
        const char* name;
        std::vector<QSize> sizes;
        std::optional<int> width;
        QSize size;
    };
    const std::vector<Row> rows {
        {"nothing, no width", {}, std::nullopt, {0, 0}},
        {"nothing, a width", {}, 100, {100, 0}},
        {"no width: one row", {{20, 10}, {30, 14}, {10, 12}}, std::nullopt, {20 + 8 + 30 + 8 + 10, 14}},
        {"width 0: a row each", {{20, 10}, {30, 14}}, 0, {0, 10 + 6 + 14}},
        {"exact fit stays in one row", {{46, 10}, {46, 10}}, 100, {100, 10}},
        {"one over wraps", {{46, 10}, {47, 10}}, 100, {100, 10 + 6 + 10}},
        {"wide in the middle sits alone", {{20, 10}, {150, 12}, {20, 10}}, 100, {100, 10 + 6 + 12 + 6 + 10}},
        {"wider proposal is kept", {{20, 10}}, 500, {500, 10}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FlowLayout::measure(row.sizes, row.width, 8, 6), row.size);
    }
}

TEST(FlowLayoutTest, PlacesRowsFromTheTopLeftCentringItemsInTheirRow)
{
    const std::vector<QSize> sizes {{40, 20}, {40, 10}, {40, 30}, {90, 10}};
    const std::vector<QRect> frames = FlowLayout::place(sizes, QRect(5, 7, 100, 200), 8, 6);
    const std::vector<QRect> expected {
        QRect(5, 7, 40, 20), // row 1, height 20
        QRect(53, 12, 40, 10), // centred in row 1
        QRect(5, 7 + 20 + 6, 40, 30), // row 2, height 30
        QRect(5, 7 + 20 + 6 + 30 + 6, 90, 10), // row 3: would pass 100 after the 40
    };
    EXPECT_EQ(frames, expected);
}

TEST(FlowLayoutTest, LaysOutWidgetsWithTheGivenSpacings)
{
    QWidget container;
    auto* layout = new FlowLayout(6, 4, &container);
    std::vector<QWidget*> chips;
    for (int i = 0; i < 5; ++i) {
        auto* chip = new QWidget;
        chip->setFixedSize(50, 20);
        layout->addWidget(chip);
        chips.push_back(chip);
    }
    EXPECT_EQ(layout->sizeHint(), QSize(5 * 50 + 4 * 6, 20));
    EXPECT_EQ(layout->heightForWidth(170), 20 + 4 + 20);

    layout->setGeometry(QRect(0, 0, 170, 44));
    EXPECT_EQ(chips[0]->geometry(), QRect(0, 0, 50, 20));
    EXPECT_EQ(chips[1]->geometry(), QRect(56, 0, 50, 20));
    EXPECT_EQ(chips[2]->geometry(), QRect(112, 0, 50, 20));
    EXPECT_EQ(chips[3]->geometry(), QRect(0, 24, 50, 20));
    EXPECT_EQ(chips[4]->geometry(), QRect(56, 24, 50, 20));
}

} // namespace
} // namespace ondrila
