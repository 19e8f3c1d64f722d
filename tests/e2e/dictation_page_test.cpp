#include "tests/e2e/accessible_tree.h"
#include "tests/e2e/e2e_test.h"

namespace ondrila::e2e {
namespace {

// A returning user on the Dictation page of the main window.
class DictationPageTest : public EndToEndTest {
protected:
    void SetUp() override
    {
        desktop.onboardingDone = true;
        EndToEndTest::SetUp();
    }

    DevUserData& account() { return desktop.server.state().userData; }
};

TEST_F(DictationPageTest, WordsAndStyleReachTheServer)
{
    ASSERT_TRUE(desktop.click(QStringLiteral("Dictation"), EndToEndDesktop::patienceMs))
        << "the main window shows no pages: "
        << AccessibleTree(desktop.program.process().processId()).texts().join(u'|').toStdString();
    const QString field = QStringLiteral("Add a word or name, or paste a list");
    ASSERT_TRUE(desktop.click(field)) << "the page did not load";
    // Typed once the field has the keyboard, as a user would see its caret first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return AccessibleTree(desktop.program.pid()).isFocused(field); },
                                EndToEndDesktop::patienceMs))
        << "the field never took the focus";
    desktop.type(QStringLiteral("Ondrila, Tavrenko"));
    desktop.input.tap("Return");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return account().vocabulary == QStringList {QStringLiteral("Ondrila"), QStringLiteral("Tavrenko")}; },
        EndToEndDesktop::patienceMs))
        << account().vocabulary.join(u',').toStdString();

    ASSERT_TRUE(desktop.click(QStringLiteral("Remove Ondrila")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return account().vocabulary == QStringList {QStringLiteral("Tavrenko")}; }, EndToEndDesktop::patienceMs))
        << account().vocabulary.join(u',').toStdString();

    ASSERT_TRUE(desktop.click(QStringLiteral("Verbatim")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return account().style == QStringLiteral("verbatim"); }, EndToEndDesktop::patienceMs))
        << account().style.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return desktop.isSelected(QStringLiteral("Verbatim")); }, EndToEndDesktop::patienceMs));
    desktop.screenshot(QStringLiteral("dictation-page"));
}

} // namespace
} // namespace ondrila::e2e
