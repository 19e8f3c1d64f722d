#include "app/panels/result_model.h"
#include "app/panels/result_panel_view.h"

#include "tests/ui/support/animation.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

TEST(ResultPanelViewTest, ANewPresentationReplaysTheEntranceAndOtherChangesDoNot)
{
    ResultModel model;
    std::vector<QSize> sizes;
    ResultPanelView view(model, [&](QSize size) { sizes.push_back(size); });
    view.resize(view.sizeHint());
    view.show();
    EXPECT_TRUE(view.entrance()->isOpen());
    test::finishAnimation(view.entrance()->animation());

    const QPointer<ResultCard> card = view.card();
    model.setText(u"A longer answer\nover\nseveral\nlines"_s);
    EXPECT_EQ(view.card(), card);
    EXPECT_EQ(view.card()->data().text, model.text());
    EXPECT_NE(view.entrance()->animation().state(), QAbstractAnimation::Running);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_GT(sizes[0].height(), 0);

    model.setPresentation(1);
    EXPECT_TRUE(card.isNull()); // replaced
    EXPECT_TRUE(view.entrance()->isOpen());
    EXPECT_EQ(view.entrance()->animation().state(), QAbstractAnimation::Running);
    EXPECT_EQ(view.card()->data().text, model.text());
}

TEST(ResultPanelViewTest, TheCardsButtonsReachTheModelsCallbacks)
{
    ResultModel model;
    std::vector<ResultCard::Action> actions;
    model.onAction = [&](ResultCard::Action action) { actions.push_back(action); };
    ResultPanelView view(model, {});
    model.setActions({ResultCard::Action::copy, ResultCard::Action::insert});
    view.card()->buttons()[1]->click();
    EXPECT_EQ(actions, std::vector {ResultCard::Action::insert});
}

} // namespace
} // namespace ondrila
