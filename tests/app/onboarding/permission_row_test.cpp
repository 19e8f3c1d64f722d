#include "app/onboarding/permission_row.h"

#include "tests/app/onboarding/onboarding_pictures.h"
#include "ui/design/ondrila_button.h"
#include "ui/design/view_environment.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

PermissionRow::Data keyboard(bool granted)
{
    return {.symbol = u"keyboard"_s,
            .title = u"Input Monitoring"_s,
            .detail = u"Notices your shortcuts while you work in other apps."_s,
            .granted = granted,
            .recommended = true,
            .actionTitle = u"Allow"_s};
}

// A row in a column, as the permissions step holds it.
struct ShownRow {
    QWidget window;
    PermissionRow* row = new PermissionRow(keyboard(false), {}, &window);

    ShownRow(bool reduceMotion, Appearance appearance = Appearance::light)
    {
        window.setAutoFillBackground(true);
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(20, 20, 20, 20);
        column->addWidget(row);
        test::render(window, {.appearance = appearance, .reduceMotion = reduceMotion, .size = QSize(480, 110)});
        window.show();
    }
};

TEST(PermissionRowTest, AGrantChangesTheRowOnTheStandardSpringWhileTheCheckMarkGrows)
{
    for (const bool reduceMotion : {false, true}) {
        SCOPED_TRACE(reduceMotion);
        ShownRow shown(reduceMotion);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.window));
        PermissionRow& row = *shown.row;
        ChangeFade& change = row.grantChange();

        row.setData(keyboard(true));
        EXPECT_TRUE(row.actionButton()->isHidden());
        EXPECT_FALSE(row.checkMark()->isHidden());
        if (reduceMotion) {
            EXPECT_FALSE(change.isRunning());
            EXPECT_EQ(row.checkMarkScale(), 1);
        } else {
            ASSERT_TRUE(change.isRunning());
            const Motion spring = standardSpringMotion();
            QVariantAnimation& animation = change.animation();
            EXPECT_EQ(animation.duration(), spring.duration.count());
            EXPECT_LT(row.checkMarkScale(), 0.001);
            animation.pause();
            QCoreApplication::processEvents();
            const int quarter = animation.duration() / 4;
            animation.setCurrentTime(quarter);
            EXPECT_DOUBLE_EQ(row.checkMarkScale(), spring.curve.valueForProgress(double(quarter) / animation.duration()));
            animation.setCurrentTime(animation.duration());
            EXPECT_FALSE(change.isRunning());
            EXPECT_EQ(row.checkMarkScale(), 1);
        }

        // Withdrawn: the button comes back the same way.
        row.setData(keyboard(false));
        EXPECT_FALSE(row.actionButton()->isHidden());
        EXPECT_TRUE(row.checkMark()->isHidden());
        EXPECT_EQ(change.isRunning(), !reduceMotion);
    }
}

TEST(PermissionRowTest, AChangeOfTextAloneShowsAtOnce)
{
    ShownRow shown(false);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.window));
    PermissionRow::Data data = keyboard(false);
    data.detail = u"Something else."_s;
    shown.row->setData(data);
    EXPECT_FALSE(shown.row->grantChange().isRunning());
}

// Pictures of a grant a third of the way through, light and dark, in build/pictures/onboarding/.
TEST(PermissionRowPicturesTest, AGrantOnItsWay)
{
    const QDir folder(QStringLiteral(ONDRILA_PICTURES_DIR "/onboarding"));
    folder.mkpath(u"."_s);
    for (const Appearance appearance : test::onboardingAppearances) {
        ShownRow shown(false, appearance);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.window));
        shown.row->setData(keyboard(true));
        QVariantAnimation& animation = shown.row->grantChange().animation();
        animation.pause();
        QCoreApplication::processEvents(); // the check mark takes its place
        animation.setCurrentTime(animation.duration() / 3);
        const QString file = u"permission-row-granting"_s + (appearance == Appearance::dark ? u"-dark.png"_s : u"-light.png"_s);
        EXPECT_TRUE(test::render(shown.window, {.appearance = appearance, .size = QSize(480, 110)}).save(folder.filePath(file)));
    }
}

} // namespace
} // namespace ondrila
