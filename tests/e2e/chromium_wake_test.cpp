#include "tests/e2e/e2e_test.h"

#include "tests/support/chromium_pages.h"
#include "tests/support/spin_until.h"

#include <QRegularExpression>

#include <memory>

namespace ondrila::e2e {
namespace {

// Chromium builds its accessibility tree only once asked, which the program does as its window
// becomes active. A Chromium of its own, started while the program runs.
class ChromiumWakeTest : public EndToEndTest {
protected:
    static void SetUpTestSuite() { pages = std::make_unique<test::ChromiumPages>(); }
    static void TearDownTestSuite() { pages.reset(); }

    // Shows a page with the text in its textarea, its window active.
    void openPage(const QString& id, const QString& text)
    {
        ASSERT_TRUE(pages->open(id, test::ChromiumPages::textarea, text)) << "the page never showed";
        ASSERT_TRUE(test::spinUntil([&] { return desktop.panels.activeProcess() == pages->pid(); }, 10000))
            << "Chromium's window never became active";
    }

    // Selects all of the page's text, with no shortcut pressed, until the pill comes up. The
    // program watches the page from Chromium's first focus event on, which the test cannot see:
    // the user's selection is made again until the pill comes.
    std::optional<PanelWatch::Change> selectUntilThePill()
    {
        std::optional<PanelWatch::Change> pill;
        for (int tries = 0; !pill && tries < 10; ++tries) {
            desktop.input.tap("End");
            const auto selecting = std::chrono::steady_clock::now();
            desktop.input.press("Control_L");
            desktop.input.tap("a");
            desktop.input.release("Control_L");
            pill = desktop.waitForPanel(selecting, 2000);
        }
        return pill;
    }

    static inline std::unique_ptr<test::ChromiumPages> pages;
};

// A selection in a page brings up the pill before any shortcut press, and the first press finds
// the field at once: the dictation arrives with its space.
TEST_F(ChromiumWakeTest, ThePillShowsBeforeAnyPressAndTheFirstPressFindsTheFieldAtOnce)
{
    const QString id = QStringLiteral("Wake");
    const QString text = QStringLiteral("Hello there my friend");
    ASSERT_NO_FATAL_FAILURE(openPage(id, text));
    const std::optional<PanelWatch::Change> pill = selectUntilThePill();
    ASSERT_TRUE(pill) << "no pill came up";
    desktop.input.tap("End");
    ASSERT_TRUE(desktop.panels.waitForUnmap(pill->window, pill->at, std::chrono::milliseconds(EndToEndDesktop::patienceMs)))
        << "the pill stayed";

    const auto down = desktop.pressDictate();
    ASSERT_TRUE(desktop.waitForPanel(down)) << "no HUD came up";
    ASSERT_TRUE(desktop.waitForShowing(QStringLiteral("Dictating")));
    ASSERT_TRUE(desktop.speak());
    desktop.pressDictate();
    EXPECT_TRUE(QTest::qWaitFor([&] { return pages->fieldText(id) == text + QStringLiteral(" and then some."); },
                                EndToEndDesktop::patienceMs))
        << pages->fieldText(id).value_or(QStringLiteral("(no page)")).toStdString();
    const QRegularExpressionMatch snapshot
        = QRegularExpression(QStringLiteral(R"(the focus snapshot took (\d+) ms)")).match(desktop.program.log());
    ASSERT_TRUE(snapshot.hasMatch()) << desktop.program.log().toStdString();
    // A wake at the press held it up to 3 s.
    EXPECT_LT(snapshot.captured(1).toInt(), 2000) << "ms for the first press's focus snapshot";
}

} // namespace
} // namespace ondrila::e2e
