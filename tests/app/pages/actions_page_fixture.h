#pragma once

#include "app/pages/actions_view.h"
#include "core/stores/actions_store.h"
#include "core/stores/ondrila_store.h"
#include "tests/support/fake_ondrila_api.h"
#include "tests/support/temp_settings.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace ondrila::test {

inline QuickAction catalogueAction(const QString& id, bool isDefault = false,
                                   std::optional<QuickAction::Param> param = std::nullopt)
{
    return {.id = id, .label = id.left(1).toUpper() + id.mid(1), .symbol = QStringLiteral("sparkles"),
            .summary = QStringLiteral("Makes it ") + id + QLatin1Char('.'), .category = QuickAction::Category::fix,
            .isDefault = isDefault, .param = param};
}

// One of the user's own written actions.
inline UserAction customAction(const QString& id, const QString& label, bool enabled = true,
                               std::optional<QString> instruction = QStringLiteral("Rewrite it."))
{
    return {.id = id, .builtinId = std::nullopt, .label = label, .symbol = QStringLiteral("doc.text"),
            .param = std::nullopt, .instruction = std::move(instruction), .enabled = enabled};
}

// A built-in action the user has taken on.
inline UserAction adoptedAction(const QString& id, const QString& builtinID, bool enabled = true)
{
    return {.id = id, .builtinId = builtinID, .label = builtinID.left(1).toUpper() + builtinID.mid(1),
            .symbol = QStringLiteral("sparkles"), .param = std::nullopt, .instruction = std::nullopt, .enabled = enabled};
}

// The Quick Actions store on a fake account server with the catalogue "fix" (a default),
// "friendly" and "translate" (with a target language).
struct ActionsPage {
    TempSettings defaults;
    std::unique_ptr<OndrilaContainer> container = OndrilaStore::inMemoryContainer();
    std::shared_ptr<FakeOndrilaAPI> api = std::make_shared<FakeOndrilaAPI>();
    QList<QuickAction> catalogue {catalogueAction(QStringLiteral("fix"), true), catalogueAction(QStringLiteral("friendly")),
                                  catalogueAction(QStringLiteral("translate"), false, QuickAction::Param::targetLanguage)};
    ActionsStore store {container->mainContext(), api, catalogue, defaults.store()};
    bool signedIn = true;
    std::unique_ptr<ActionsView> view;

    ActionsPage()
    {
        api->answers.builtinActions = catalogue;
    }

    // The user's list as fetched; the server answers it too.
    void holdList(const QList<UserAction>& list)
    {
        api->answers.userActions = list;
        store.cacheMine(list);
    }

    ActionsView& open()
    {
        view = std::make_unique<ActionsView>(ActionsView::Services {store, [this] { return signedIn; }});
        view->resize(760, 1000);
        view->show();
        return *view;
    }

    // Opens the page and waits for its first refresh to end.
    ActionsView& openRefreshed()
    {
        open();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !view->isRefreshRunning(); }));
        return *view;
    }
};

} // namespace ondrila::test
