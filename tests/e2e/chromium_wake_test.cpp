#include "tests/e2e/e2e_test.h"

#include "platform/accessibility/atspi/atspi_accessibility.h"
#include "tests/e2e/accessible_tree.h"
#include "tests/support/chromium_pages.h"
#include "tests/support/spin_until.h"

#include <QProcess>
#include <QRegularExpression>

#include <memory>

#include <signal.h>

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

// A Chromium busy as it first becomes active with the program running (held stopped here, after
// it came up before the program): the program's question times out then, and the browser is woken
// at its next activation, so a selection in its page brings the pill.
class BusyChromiumWakeTest : public ChromiumWakeTest {
protected:
    static inline const QString id = QStringLiteral("Busy");
    static inline const QString text = QStringLiteral("Hello there my friend");

    static void SetUpTestSuite()
    {
        pages = std::make_unique<test::ChromiumPages>();
        shown = pages->open(id, test::ChromiumPages::textarea, text);
    }

    static bool activate()
    {
        return QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--name"),
                                                            QStringLiteral("^%1 ").arg(id), QStringLiteral("windowactivate")})
               == 0;
    }

    static inline bool shown = false;
};

TEST_F(BusyChromiumWakeTest, IsWokenAtItsNextActivation)
{
    ASSERT_TRUE(shown) << "the page never showed";
    ASSERT_TRUE(test::spinUntil([&] { return desktop.panels.activeProcess() != pages->pid(); }, 10000))
        << "the editor never took the focus";
    const pid_t browser = pid_t(pages->pid());
    ASSERT_EQ(::kill(browser, SIGSTOP), 0);
    const bool active = activate() && test::spinUntil([&] { return desktop.panels.activeProcess() == pages->pid(); }, 10000);
    // The press asks the browser, which cannot answer.
    const auto down = active ? desktop.pressDictate() : std::chrono::steady_clock::now();
    const bool hud = active && desktop.waitForPanel(down).has_value()
                     && test::spinUntil([&] { return desktop.program.log().contains(QStringLiteral("the focus snapshot took")); },
                                        EndToEndDesktop::patienceMs);
    desktop.pressEscape();
    const bool canceled = hud && desktop.waitForText(QStringLiteral("Canceled"));
    QTest::qWait(1500);
    ::kill(browser, SIGCONT);
    ASSERT_TRUE(active) << "Chromium's window never became active";
    ASSERT_TRUE(canceled) << "no dictation began and ended";

    // A moment after the browser answers again (the program leaves one that let a question run out
    // alone for its quiet period), the user goes to another window and back.
    ASSERT_TRUE(test::spinUntil([&] { return AccessibleTree(pages->pid()).answerTime().has_value(); }, 10000))
        << "Chromium never answered again";
    QTest::qWait(int(AtspiAccessibility::quietPeriod.count()) + 500);
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                            QStringLiteral("--pid"), QString::number(desktop.editor.pid()),
                                                            QStringLiteral("--name"), QStringLiteral("."),
                                                            QStringLiteral("windowactivate")}),
              0);
    ASSERT_TRUE(test::spinUntil([&] { return desktop.panels.activeProcess() != pages->pid(); }, 10000));
    ASSERT_TRUE(activate() && test::spinUntil([&] { return desktop.panels.activeProcess() == pages->pid(); }, 10000));
    EXPECT_TRUE(selectUntilThePill()) << "no pill came up";
}

} // namespace
} // namespace ondrila::e2e
