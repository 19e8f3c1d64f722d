#include "app/panels/quick_actions_model.h"
#include "app/panels/quick_actions_panel_view.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

TEST(QuickActionsPanelViewTest, ReportsTheLargerSizeOfGrowingItems)
{
    QuickActionsModel model;
    std::vector<QSize> sizes;
    QuickActionsPanelView view(model, [&](QSize size) { sizes.push_back(size); });
    EXPECT_EQ(view.sizeHint(), QSize(440, 28));

    model.setItems({{u"fix"_s, u"Fix"_s, u"checkmark"_s, false}});
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_GT(sizes[0].height(), 28);
    model.setLanguages({u"German"_s}); // the same size
    EXPECT_EQ(sizes.size(), 1u);
    EXPECT_EQ(view.sizeHint(), sizes[0]);
}

TEST(QuickActionsPanelViewTest, ARunReachesTheModelsCallback)
{
    QuickActionsModel model;
    std::optional<QString> ran;
    model.onRun = [&](const QuickActionsModel::Item& item, const std::optional<QString>&) { ran = item.id; };
    QuickActionsPanelView view(model, {});
    model.setItems({{u"fix"_s, u"Fix"_s, u"checkmark"_s, false}});
    static_cast<QAbstractButton*>(view.popover()->chips()[0])->click();
    EXPECT_EQ(ran, u"fix"_s);
}

} // namespace
} // namespace ondrila
