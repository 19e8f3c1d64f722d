#include "ui/hud/quick_actions_popover.h"

#include "ui/hud/action_chip.h"
#include "ui/hud/menu_chip.h"

#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using Item = QuickActionsPopover::Item;

struct Choice {
    QString id;
    std::optional<QString> language;

    friend bool operator==(const Choice&, const Choice&) = default;
};

class QuickActionsPopoverTest : public testing::Test {
protected:
    std::vector<Choice> runs;

    std::unique_ptr<QuickActionsPopover> make(std::vector<Item> items, QStringList languages = {})
    {
        auto popover = std::make_unique<QuickActionsPopover>(
            QuickActionsPopover::Data {std::move(items), std::move(languages)},
            [this](const Item& item, const std::optional<QString>& language) {
                runs.push_back({item.id, language});
            });
        popover->resize(popover->sizeHint());
        popover->show();
        return popover;
    }
};

TEST_F(QuickActionsPopoverTest, AnEmptyPopoverIsOnlyItsPadding)
{
    EXPECT_EQ(make({})->sizeHint(), QSize(440, 28));
}

TEST_F(QuickActionsPopoverTest, ChipsWrapInsideThePaddingWithSixPointGaps)
{
    std::vector<Item> items;
    for (int i = 0; i < 12; ++i)
        items.push_back({QString::number(i), u"Rewrite formally"_s, u"pencil"_s, false});
    const auto popover = make(items);
    const std::vector<QWidget*> chips = popover->chips();
    ASSERT_EQ(chips.size(), items.size());

    EXPECT_EQ(popover->width(), 440);
    EXPECT_EQ(chips[0]->pos(), QPoint(14, 14));
    EXPECT_EQ(chips[1]->x(), chips[0]->geometry().right() + 1 + 6);
    const auto second = std::find_if(chips.begin(), chips.end(), [&](QWidget* c) { return c->y() != 14; });
    ASSERT_NE(second, chips.end());
    EXPECT_EQ((*second)->pos(), QPoint(14, 14 + chips[0]->height() + 6));
    for (QWidget* chip : chips)
        EXPECT_LE(chip->geometry().right() + 1, 440 - 14);
    EXPECT_EQ(popover->sizeHint().height(), chips.back()->geometry().bottom() + 1 + 14);
}

TEST_F(QuickActionsPopoverTest, APlainItemRunsWithOneClick)
{
    const auto popover = make({{u"fix"_s, u"Fix grammar"_s, u"checkmark"_s, false}});
    auto* chip = qobject_cast<ActionChip*>(popover->chips()[0]);
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->data().state, ChipState::idle);
    QTest::mouseClick(chip, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(runs, (std::vector<Choice> {{u"fix"_s, std::nullopt}}));
}

TEST_F(QuickActionsPopoverTest, ALanguageItemOpensAMenuOfTheLanguagesAsTheyStand)
{
    const QStringList languages {u"English"_s, u"Chinese (Simplified)"_s, u"R&D <i>speak</i>"_s};
    const auto popover = make({{u"translate"_s, u"Translate"_s, u"globe"_s, true}}, languages);
    auto* chip = qobject_cast<MenuChip*>(popover->chips()[0]);
    ASSERT_NE(chip, nullptr);
    EXPECT_TRUE(chip->label()->data().showsDisclosure);
    EXPECT_EQ(chip->accessibleName(), u"Translate, choose a language"_s);
    EXPECT_EQ(chip->entries(), languages);
    for (QAction* action : chip->menu()->actions())
        EXPECT_FALSE(action->isChecked());

    QTest::mouseClick(chip, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(chip->menu()->isVisible());
    EXPECT_TRUE(runs.empty());
    chip->menu()->actions()[1]->trigger();
    chip->menu()->actions()[2]->trigger();
    EXPECT_EQ(runs, (std::vector<Choice> {{u"translate"_s, u"Chinese (Simplified)"_s},
                                       {u"translate"_s, u"R&D <i>speak</i>"_s}}));
    chip->menu()->close();
}

TEST_F(QuickActionsPopoverTest, WithoutLanguagesTheMenuIsEmpty)
{
    const auto popover = make({{u"translate"_s, u"Translate"_s, u"globe"_s, true}});
    auto* chip = qobject_cast<MenuChip*>(popover->chips()[0]);
    ASSERT_NE(chip, nullptr);
    EXPECT_TRUE(chip->menu()->actions().isEmpty());
}

TEST_F(QuickActionsPopoverTest, LabelsAreShownExactlyAsGiven)
{
    const QString label = u"Q&A <b>x</b>"_s;
    const auto popover = make({{u"c1"_s, label, u"star"_s, false}, {u"c2"_s, label, u"star"_s, true}},
                              {u"English"_s});
    auto* plain = qobject_cast<ActionChip*>(popover->chips()[0]);
    auto* menu = qobject_cast<MenuChip*>(popover->chips()[1]);
    ASSERT_TRUE(plain && menu);
    EXPECT_EQ(plain->label()->shownTitle(), label);
    EXPECT_EQ(plain->accessibleName(), label);
    EXPECT_EQ(menu->label()->shownTitle(), label);
    EXPECT_EQ(menu->accessibleName(), label + u", choose a language"_s);
}

TEST_F(QuickActionsPopoverTest, ALongLabelKeepsItsChipOnOneLineWithinTheRow)
{
    const auto popover = make({{u"long"_s, QString(200, u'w'), u"star"_s, false}});
    QWidget* chip = popover->chips()[0];
    EXPECT_EQ(chip->width(), 440 - 2 * 14);
    EXPECT_EQ(popover->sizeHint().height(), chip->height() + 28);
}

TEST_F(QuickActionsPopoverTest, NewItemsReplaceTheChips)
{
    const auto popover = make({{u"a"_s, u"A"_s, u"star"_s, false}});
    popover->setData({{{u"a"_s, u"A"_s, u"star"_s, false}, {u"b"_s, u"B"_s, u"star"_s, false}}, {}});
    ASSERT_EQ(popover->chips().size(), 2u);
    QTest::mouseClick(popover->chips()[1], Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(runs, (std::vector<Choice> {{u"b"_s, std::nullopt}}));
}

} // namespace
} // namespace ondrila
