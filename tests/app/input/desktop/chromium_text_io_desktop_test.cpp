#include "app/input/pasteboard.h"
#include "app/input/text_io.h"
#include "tests/app/input/desktop/desktop_text_io.h"
#include "tests/core/async/task_wait.h"
#include "tests/support/chromium_pages.h"
#include "tests/support/spin_until.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <memory>

namespace ondrila {
namespace {

struct Field {
    const char* name;
    QString id;
};

void PrintTo(const Field& value, std::ostream* out)
{
    *out << value.name;
}

// One Chromium for every case: it takes seconds to start.
class ChromiumTextIODesktopTest : public ::testing::TestWithParam<Field> {
protected:
    static void SetUpTestSuite() { pages = std::make_unique<test::ChromiumPages>(); }
    static void TearDownTestSuite() { pages.reset(); }

    static inline std::unique_ptr<test::ChromiumPages> pages;
};

// Its field is found through the accessibility bus, so the dictation comes with its space, and
// the paste that puts it there arrives.
TEST_P(ChromiumTextIODesktopTest, DictationArrivesWithItsSpaceAndTheClipboardComesBack)
{
    test::DesktopTextIO& services = test::DesktopTextIO::instance();
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("the user's clipboard"));
    const QString id = QString::fromLatin1(GetParam().name);
    ASSERT_TRUE(pages->open(id, GetParam().id, QStringLiteral("Hello")))
        << "the page never showed (Debian's chromium is installed by scripts/install-deps)";

    std::optional<FocusSnapshot> snapshot;
    ASSERT_TRUE(test::spinUntil(
        [&] {
            snapshot = test::finish(services.textIO.snapshot());
            return snapshot && snapshot->pid == pages->pid() && snapshot->element;
        },
        10000))
        << "Chromium's focused field was never found";
    EXPECT_EQ(snapshot->selectedRange, (TextRange {5, 0}));
    EXPECT_EQ(snapshot->characterBefore, QStringLiteral("o"));

    const InsertOutcome outcome = test::finish(services.textIO.insert(QStringLiteral("and then some."), *snapshot));
    ASSERT_EQ(outcome.kind, InsertOutcome::Kind::inserted);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pages->fieldText(id) == QStringLiteral("Hello and then some."); }, 5000))
        << pages->fieldText(id).value_or(QStringLiteral("(no page)")).toStdString();

    QCoro::Task<> restored = services.pasteboard.awaitPendingRestore();
    ASSERT_TRUE(test::finishes(restored));
    EXPECT_EQ(clipboard->text(), QStringLiteral("the user's clipboard"));
}

INSTANTIATE_TEST_SUITE_P(Fields, ChromiumTextIODesktopTest,
                         ::testing::Values(Field {"Textarea", test::ChromiumPages::textarea},
                                           Field {"EditableBlock", test::ChromiumPages::editableBlock}),
                         [](const ::testing::TestParamInfo<Field>& info) { return std::string(info.param.name); });

} // namespace
} // namespace ondrila
