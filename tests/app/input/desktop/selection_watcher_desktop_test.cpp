#include "app/input/selection_pill_presenter.h"
#include "app/input/selection_watcher.h"
#include "app/shell/app_settings.h"
#include "platform/keys/fake/fake_keyboard_layouts.h"
#include "tests/app/input/desktop/desktop_text_io.h"
#include "tests/support/field_app.h"
#include "tests/support/temp_settings.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

class RecordingPill : public SelectionPillPresenter {
public:
    bool isVisible() const override { return visible; }
    void show(const QRect& bounds) override
    {
        visible = true;
        shownAt = bounds;
    }
    void hide() override { visible = false; }

    bool visible = false;
    std::optional<QRect> shownAt;
};

// The accessibility bus's focus and selection events drive the watcher of the real program.
TEST(SelectionWatcherDesktopTest, ASelectionInAnotherProgramBringsThePillAndSwitchingHidesIt)
{
    test::DesktopTextIO& services = test::DesktopTextIO::instance();
    test::TempSettings temp;
    FakeKeyboardLayouts layouts;
    AppSettings settings(temp.store(), layouts);
    RecordingPill pill;
    SelectionWatcher watcher(services.textIO, settings, pill, [] { return true; });
    watcher.start();

    test::FieldApp app;
    ASSERT_TRUE(app.start());
    ASSERT_EQ(app.command(QStringLiteral("set plain one two three four")), QStringLiteral("ok"));
    ASSERT_EQ(app.command(QStringLiteral("focus plain")), QStringLiteral("ok"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return watcher.observedPid() == app.pid(); }, 10000))
        << "the focus event of the program never came";

    ASSERT_EQ(app.command(QStringLiteral("select plain 0 7")), QStringLiteral("ok")); // "one two"
    QTest::qWait(1000);
    EXPECT_FALSE(pill.visible) << "two words";

    ASSERT_EQ(app.command(QStringLiteral("select plain 0 13")), QStringLiteral("ok"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return pill.visible; }, 5000));

    test::FieldApp other;
    ASSERT_TRUE(other.start());
    ASSERT_EQ(other.command(QStringLiteral("focus notes")), QStringLiteral("ok"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return watcher.observedPid() == other.pid(); }, 5000));
    EXPECT_FALSE(pill.visible);
}

} // namespace
} // namespace ondrila
