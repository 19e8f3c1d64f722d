#include "app/panels/quick_actions_model.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

using Item = QuickActionsModel::Item;

TEST(QuickActionsModelTest, OffersTheElevenDefaultLanguagesInOrder)
{
    const QuickActionsModel model;
    EXPECT_TRUE(model.items().empty());
    EXPECT_EQ(model.languages(),
              (QStringList {u"English"_s, u"Spanish"_s, u"French"_s, u"German"_s, u"Italian"_s,
                           u"Portuguese"_s, u"Japanese"_s, u"Chinese (Simplified)"_s, u"Korean"_s,
                           u"Vietnamese"_s, u"Hindi"_s}));
}

TEST(QuickActionsModelTest, AnnouncesOnlyChangedValues)
{
    QuickActionsModel model;
    QSignalSpy items(&model, &QuickActionsModel::itemsChanged);
    QSignalSpy languages(&model, &QuickActionsModel::languagesChanged);

    model.setLanguages(QuickActionsModel::defaultLanguages());
    EXPECT_EQ(languages.count(), 0);
    model.setLanguages({QStringLiteral("German")});
    EXPECT_EQ(languages.count(), 1);

    const Item fix {QStringLiteral("fix"), QStringLiteral("Fix"), QStringLiteral("checkmark"), false};
    model.setItems({fix});
    model.setItems({fix});
    EXPECT_EQ(items.count(), 1);
    for (auto change : std::vector<std::function<void(Item&)>> {
             [](Item& i) { i.id = QStringLiteral("other"); },
             [](Item& i) { i.label = QStringLiteral("Other"); },
             [](Item& i) { i.symbol = QStringLiteral("pencil"); },
             [](Item& i) { i.needsLanguage = true; },
         }) {
        Item changed = fix;
        change(changed);
        model.setItems({fix});
        const int before = int(items.count());
        model.setItems({changed});
        EXPECT_EQ(items.count(), before + 1);
    }
}

TEST(QuickActionsModelTest, LoadingMarksOnlyBuiltInTranslationsAsNeedingALanguage)
{
    QuickAction translate;
    translate.id = QStringLiteral("translate");
    translate.param = QuickAction::Param::targetLanguage;
    QuickAction shorten;
    shorten.id = QStringLiteral("shorten");
    const std::vector<ActionItem> actions {
        {QStringLiteral("translate"), QStringLiteral("Translate"), QStringLiteral("globe"),
         ActionItem::BuiltIn {translate}},
        {QStringLiteral("custom-1"), QStringLiteral("Q&A"), QStringLiteral("star"),
         ActionItem::Custom {QStringLiteral("custom-1")}},
        {QStringLiteral("shorten"), QStringLiteral("Shorten"), QStringLiteral("pencil"),
         ActionItem::BuiltIn {shorten}},
    };

    QuickActionsModel model;
    std::vector<QString> order;
    QObject::connect(&model, &QuickActionsModel::itemsChanged, [&] { order.push_back(u"items"_s); });
    QObject::connect(&model, &QuickActionsModel::languagesChanged, [&] { order.push_back(u"languages"_s); });
    model.load(actions, {u"German"_s, u"English"_s});

    EXPECT_EQ(model.items(), (std::vector<Item> {
                                 {u"translate"_s, u"Translate"_s, u"globe"_s, true},
                                 {u"custom-1"_s, u"Q&A"_s, u"star"_s, false},
                                 {u"shorten"_s, u"Shorten"_s, u"pencil"_s, false},
                             }));
    EXPECT_EQ(model.languages(), (QStringList {u"German"_s, u"English"_s}));
    EXPECT_EQ(order, (std::vector {u"items"_s, u"languages"_s}));
}

} // namespace
} // namespace ondrila
