#pragma once

#include "app/input/pasteboard.h"
#include "app/pages/history_view.h"
#include "app/pages/home_view.h"
#include "app/shell/app_settings.h"
#include "core/stores/history_store.h"
#include "platform/desktop/fake/fake_application_lookup.h"
#include "platform/keys/fake/fake_key_synthesizer.h"
#include "platform/keys/fake/fake_keyboard_layouts.h"
#include "platform/pasteboard/fake/fake_clipboard.h"
#include "tests/support/fake_ondrila_api.h"
#include "tests/support/temp_settings.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace ondrila::test {

// A History entry made at a local time.
inline HistoryItem historyEntry(const QString& id, QDateTime createdAt, ActionKind kind = ActionKind::dictate,
                                std::optional<QString> actionName = std::nullopt,
                                std::optional<QString> app = std::nullopt)
{
    return {.id = id, .kind = kind, .output = QStringLiteral("Text of ") + id, .actionName = std::move(actionName),
            .app = std::move(app), .words = 3, .audioMs = 1200, .createdAt = std::move(createdAt)};
}

// `count` entries, one every `step` back from 14:00 local time on 2026-03-04.
inline QList<HistoryItem> historyEntries(int count, std::chrono::minutes step = std::chrono::minutes(90),
                                         int firstNumber = 0)
{
    QList<HistoryItem> items;
    const QDateTime start(QDate(2026, 3, 4), QTime(14, 0));
    for (int index = 0; index < count; ++index) {
        const int number = firstNumber + index;
        items.append(historyEntry(QStringLiteral("e%1").arg(number), start.addSecs(-qint64(number) * step.count() * 60)));
    }
    return items;
}

// The History store on a fake account server, with the clipboard, the application lookup and
// the account state the pages read, all fakes.
struct HistoryPages {
    std::shared_ptr<FakeOndrilaAPI> api = std::make_shared<FakeOndrilaAPI>();
    bool signedIn = true;
    std::optional<MeResponse> me = MeResponse {};
    HistoryStore store {api, HistoryAccount {.isSignedIn = [this] { return signedIn; },
                                             .settings = [this] { return me ? std::optional(me->settings) : std::nullopt; },
                                             .applySettings = [this](const MeSettings& settings) {
                                                 if (me)
                                                     me->settings = settings;
                                             }}};
    FakeClipboard clipboard;
    FakeClipboard primary;
    FakeKeySynthesizer keys;
    Pasteboard pasteboard {clipboard, primary, keys};
    FakeApplicationLookup applications;
    TempSettings defaults;
    FakeKeyboardLayouts layouts;
    AppSettings settings {defaults.store(), layouts};
    int settingsOpened = 0;
    int historySelected = 0;
    QDateTime now {QDate(2026, 3, 4), QTime(9, 30)};

    HistoryView::Services historyServices()
    {
        return {store, pasteboard, applications, [this] { return signedIn; }, [this] { ++settingsOpened; }};
    }

    HomeView::Services homeServices()
    {
        return {.history = store,
                .settings = settings,
                .pasteboard = pasteboard,
                .applications = applications,
                .isSignedIn = [this] { return signedIn; },
                .account = [this] { return me; },
                .selectHistory = [this] { ++historySelected; },
                .now = [this] { return now; },
                .banners = nullptr};
    }

    // Serves these entries as the first page; a cursor when `more`.
    void serve(QList<HistoryItem> items, bool more = false)
    {
        api->answers.historyPage = {.items = std::move(items),
                                    .nextBefore = more ? std::optional(QStringLiteral("cursor")) : std::nullopt};
    }

    qsizetype historyRequests() const { return api->calls(FakeOndrilaAPI::Operation::history).size(); }
};

} // namespace ondrila::test
