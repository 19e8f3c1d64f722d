#include "tests/e2e/accessible_tree.h"
#include "tests/e2e/e2e_test.h"

#include <QJsonObject>

namespace ondrila::e2e {
namespace {

// A returning user on the Quick Actions page of the main window.
class QuickActionsPageTest : public EndToEndTest {
protected:
    void SetUp() override
    {
        desktop.onboardingDone = true;
        EndToEndTest::SetUp();
    }

    // The server's action with this field's value, if any.
    std::optional<QJsonObject> serverAction(const QString& field, const QString& value)
    {
        for (const QJsonObject& action : desktop.server.state().userData.actions()) {
            if (action.value(field).toString() == value)
                return action;
        }
        return std::nullopt;
    }
};

TEST_F(QuickActionsPageTest, SwitchedOnAndWrittenActionsReachTheServerAndThePopover)
{
    ASSERT_TRUE(desktop.click(QStringLiteral("Quick Actions"), EndToEndDesktop::patienceMs))
        << "the main window shows no pages: "
        << AccessibleTree(desktop.program.process().processId()).texts().join(u'|').toStdString();
    ASSERT_TRUE(desktop.click(QStringLiteral("Show Make friendly in Quick Actions"))) << "the page did not load";
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const std::optional<QJsonObject> friendly = serverAction(QStringLiteral("builtinId"), QStringLiteral("friendly"));
            return friendly && friendly->value(QStringLiteral("enabled")).toBool(true);
        },
        EndToEndDesktop::patienceMs));

    ASSERT_TRUE(desktop.click(QStringLiteral("New Action")));
    ASSERT_TRUE(desktop.click(QStringLiteral("Name"))) << "the editor did not open";
    desktop.type(QStringLiteral("Shout"));
    // The examples lie under the sheet's fold: Tab from the instruction goes through them to the
    // sixth, "Headline", one move of the focus at a time.
    ASSERT_TRUE(desktop.click(QStringLiteral("What should it do to the selected text?")));
    const AccessibleTree tree(desktop.program.pid());
    QString focused = tree.focusedName();
    for (int tab = 0; tab < 12 && focused != QStringLiteral("Headline"); ++tab) {
        const QString before = focused;
        desktop.input.tap("Tab");
        if (!QTest::qWaitFor([&] { return (focused = tree.focusedName()) != before; }, EndToEndDesktop::patienceMs))
            break;
    }
    ASSERT_EQ(focused, QStringLiteral("Headline"));
    desktop.input.tap("space");
    ASSERT_TRUE(desktop.waitForShowing(QStringLiteral("Chip preview: Headline"))) << "the example was not taken";
    desktop.screenshot(QStringLiteral("quick-actions-editor"));
    ASSERT_TRUE(desktop.click(QStringLiteral("Add Action")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return serverAction(QStringLiteral("label"), QStringLiteral("Headline")).has_value(); },
                                EndToEndDesktop::patienceMs));
    desktop.screenshot(QStringLiteral("quick-actions-page"));

    // Another page, so that the names below are the popover's alone.
    ASSERT_TRUE(desktop.click(QStringLiteral("Dictation")));
    const QString original = QStringLiteral("hello there");
    desktop.prepareEditor(original, 0);
    const auto down = desktop.pressEdit();
    ASSERT_TRUE(desktop.waitForPanel(down)) << "no popover came up";
    EXPECT_TRUE(desktop.waitForShowing(QStringLiteral("Headline")));
    ASSERT_TRUE(desktop.click(QStringLiteral("Make friendly")));
    ASSERT_TRUE(desktop.click(QStringLiteral("Insert"), EndToEndDesktop::patienceMs)) << "no result card";
    EXPECT_TRUE(desktop.waitForEditorText(original + QStringLiteral(" [friendly]"))) << desktop.editorText().toStdString();
}

} // namespace
} // namespace ondrila::e2e
