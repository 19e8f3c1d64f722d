#include "tests/app/session/session_fixture.h"

#include "app/input/pasteboard.h"
#include "app/session/copy_fallback.h"
#include "platform/keys/fake/fake_key_synthesizer.h"
#include "platform/pasteboard/fake/fake_clipboard.h"
#include "platform/pasteboard/fake/fake_primary_selection.h"
#include "tests/core/async/task_wait.h"

#include <gtest/gtest.h>

namespace ondrila::test {
namespace {

constexpr qint64 editorPid = 200;

// The coordinator with a copy fallback whose application is focused and copies when asked.
class SelectionTextTest : public SessionFixture {
protected:
    static QCoro::Task<std::optional<FocusedApplication>> focusedEditor()
    {
        FocusedApplication application;
        application.pid = editorPid;
        co_return application;
    }

    std::optional<QString> selectionText(FocusSnapshot snapshot)
    {
        QCoro::Task<std::optional<QString>> task = withFallback.selectionText(std::move(snapshot));
        EXPECT_TRUE(finishes(task));
        return task.isReady() ? QCoro::waitFor(std::move(task)) : std::nullopt;
    }

    FakeClipboard pasteClipboard;
    FakeKeySynthesizer keys;
    FakePrimarySelection primary;
    FakeClipboard primaryClipboard;
    Pasteboard pasteboard {pasteClipboard, primaryClipboard, keys, sleeper.function(), sleeper.clock};
    CopyFallback fallback {{[] { return focusedEditor(); }, primary, pasteboard, 100}};
    SessionCoordinator withFallback {{events, flags, *ui, text, audio, api, activity,
                                      [](const QString&) {}, sleeper.function(), sleeper.clock, &fallback}};
};

TEST_F(SelectionTextTest, TheSelectionAccessibilityGaveIsTakenAsItStandsOrNotAtAll)
{
    const std::vector<std::pair<QString, std::optional<QString>>> rows = {
        {QStringLiteral("  two words \n"), QStringLiteral("  two words \n")},
        {QStringLiteral("   "), std::nullopt},
        {QStringLiteral(" \n\t"), std::nullopt},
        {QString(), std::nullopt},
    };
    keys.onPress = [this](SyntheticKey) { pasteClipboard.copyByUser(QStringLiteral("copied")); };
    for (const auto& [selected, expected] : rows) {
        SCOPED_TRACE(selected.toStdString());
        FocusSnapshot snapshot;
        snapshot.pid = editorPid;
        snapshot.selectedText = selected;
        EXPECT_EQ(selectionText(snapshot), expected);
    }
    EXPECT_TRUE(keys.presses.empty()); // no copy was tried
    EXPECT_EQ(primary.reads, 0);
}

TEST_F(SelectionTextTest, WithoutAccessibilitysSelectionTheFallbackAnswers)
{
    primary.ownerPid = editorPid;
    primary.selected = QStringLiteral("from primary");
    FocusSnapshot snapshot;
    snapshot.pid = editorPid;
    EXPECT_EQ(selectionText(snapshot), QStringLiteral("from primary"));
}

} // namespace
} // namespace ondrila::test
