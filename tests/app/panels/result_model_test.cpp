#include "app/panels/result_model.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

TEST(ResultModelTest, AFreshModelIsAnAskCardWithCopyAndFn)
{
    const ResultModel model;
    EXPECT_EQ(model.title(), QString());
    EXPECT_EQ(model.symbol(), QStringLiteral("sparkles"));
    EXPECT_EQ(model.theme().tint, ActionTheme::ask.tint);
    EXPECT_EQ(model.theme().symbol, ActionTheme::ask.symbol);
    EXPECT_EQ(model.text(), QString());
    EXPECT_EQ(model.actions(), std::vector {ResultCard::Action::copy});
    EXPECT_EQ(model.dismissKey(), QStringLiteral("Fn"));
    EXPECT_EQ(model.presentation(), 0);
}

TEST(ResultModelTest, AnnouncesOnlyChangedValuesButEveryTheme)
{
    ResultModel model;
    QSignalSpy title(&model, &ResultModel::titleChanged);
    QSignalSpy symbol(&model, &ResultModel::symbolChanged);
    QSignalSpy text(&model, &ResultModel::textChanged);
    QSignalSpy actions(&model, &ResultModel::actionsChanged);
    QSignalSpy dismissKey(&model, &ResultModel::dismissKeyChanged);
    QSignalSpy presentation(&model, &ResultModel::presentationChanged);
    QSignalSpy theme(&model, &ResultModel::themeChanged);

    model.setTitle(QString());
    model.setSymbol(QStringLiteral("sparkles"));
    model.setText(QString());
    model.setActions({ResultCard::Action::copy});
    model.setDismissKey(QStringLiteral("Fn"));
    model.setPresentation(0);
    for (const QSignalSpy* spy : {&title, &symbol, &text, &actions, &dismissKey, &presentation})
        EXPECT_EQ(spy->count(), 0);

    model.setTitle(QStringLiteral("Answer"));
    model.setSymbol(QStringLiteral("wand.and.sparkles"));
    model.setText(QStringLiteral("Hello"));
    model.setActions({ResultCard::Action::copy, ResultCard::Action::insert});
    model.setDismissKey(QStringLiteral("Right Ctrl"));
    model.setPresentation(1);
    for (const QSignalSpy* spy : {&title, &symbol, &text, &actions, &dismissKey, &presentation})
        EXPECT_EQ(spy->count(), 1);

    model.setTheme(ActionTheme::ask);
    model.setTheme(ActionTheme::ask);
    EXPECT_EQ(theme.count(), 2);
}

} // namespace
} // namespace ondrila
