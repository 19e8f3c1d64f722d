#include "ui/hud/action_chip.h"

#include "tests/ui/support/render.h"

#include <QApplication>
#include <QEnterEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

ActionChip::Data chipData(ChipState state)
{
    return {u"Shorten"_s, u"pencil"_s, state, ActionChipLabel::Style::inset};
}

void hover(QWidget& widget, bool inside)
{
    if (inside) {
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(&widget, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&widget, &leave);
    }
}

TEST(ActionChipTest, EachStateHasItsLookClickabilityAndDescription)
{
    struct Row {
        ChipState state;
        bool enabled;
        bool highlighted; // without hover
        qreal opacity;
        const char16_t* description;
    };
    const std::vector<Row> rows {
        {ChipState::idle, true, false, 1.0, u""},
        {ChipState::running, false, true, 1.0, u"Working"},
        {ChipState::done, true, false, 1.0, u"Done"},
        {ChipState::dimmed, false, false, 0.4, u""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(int(row.state));
        int clicks = 0;
        ActionChip chip(chipData(row.state), [&] { ++clicks; });
        chip.resize(chip.sizeHint());
        EXPECT_EQ(chip.isEnabled(), row.enabled);
        EXPECT_EQ(chip.label()->isHighlighted(), row.highlighted);
        EXPECT_DOUBLE_EQ(chip.label()->drawnOpacity(), row.opacity);
        EXPECT_EQ(chip.accessibleName(), u"Shorten"_s);
        EXPECT_EQ(chip.accessibleDescription(), QString::fromUtf16(row.description));

        QTest::mouseClick(&chip, Qt::LeftButton, {}, QPoint(4, chip.height() / 2));
        EXPECT_EQ(clicks, row.enabled ? 1 : 0);
    }
}

TEST(ActionChipTest, AClickOnTheLabelsPaddingRunsTheAction)
{
    int clicks = 0;
    ActionChip chip(chipData(ChipState::idle), [&] { ++clicks; });
    chip.resize(chip.sizeHint());
    // The padding's corner, left of the icon.
    QTest::mouseClick(chip.label(), Qt::LeftButton, {}, QPoint(ActionChipLabel::horizontalPadding - 3, 3));
    EXPECT_EQ(clicks, 1);
}

TEST(ActionChipTest, AnInsetChipTakesThePressedFillWhileHovered)
{
    ActionChip chip(chipData(ChipState::idle), [] {});
    const QPoint padding(ActionChipLabel::horizontalPadding + 1, 2);
    const QColor resting = test::pixelAt(test::render(chip), padding);

    hover(*chip.label(), true);
    EXPECT_TRUE(chip.label()->isHighlighted());
    const QColor hovered = test::pixelAt(test::render(chip), padding);
    EXPECT_GT(hovered.alpha(), resting.alpha()); // the pressed fill is denser

    hover(*chip.label(), false);
    EXPECT_FALSE(chip.label()->isHighlighted());
}

TEST(ActionChipTest, ADisclosureAddsTheChevronAndItsSpacing)
{
    using Style = ActionChipLabel::Style;
    const ActionChipLabel plain({u"Translate"_s, u"globe"_s, ChipState::idle, Style::inset, false});
    const ActionChipLabel disclosing({u"Translate"_s, u"globe"_s, ChipState::idle, Style::inset, true});
    EXPECT_EQ(disclosing.sizeHint().width() - plain.sizeHint().width(),
              ActionChipLabel::spacing + ActionChipLabel::chevronSize);
    EXPECT_EQ(disclosing.sizeHint().height(), plain.sizeHint().height());
}

TEST(ActionChipTest, ALongTitleStaysOnOneLineCutAtItsEnd)
{
    ActionChipLabel label(
        {QString(80, u'x'), u"pencil"_s, ChipState::idle, ActionChipLabel::Style::inset, false});
    const int fullHeight = label.sizeHint().height();
    label.resize(120, fullHeight);
    EXPECT_TRUE(label.shownTitle().endsWith(QChar(0x2026)));
    EXPECT_EQ(label.sizeHint().height(), fullHeight);
}

} // namespace
} // namespace ondrila
