#include "app/shell/main_window.h"

#include "app/shell/app_environment.h"
#include "app/shell/app_settings.h"
#include "app/shell/sidebar_view.h"
#include "app/shell/status_banner_row.h"
#include "app/shell/status_banners.h"
#include "core/auth/auth_model.h"
#include "tests/app/shell/fake_app_platform.h"
#include "tests/ui/support/pictures.h"
#include "ui/design/sidebar_item.h"

#include <QPainter>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

// Every banner of the stack at once (slot 6 both ways), as the Home page shows them.
QWidget* everyBanner()
{
    StatusBannerInputs inputs {.isReady = false, .hasCompletedOnboarding = true,
                               .confirmation = u"You're on Pro now. Enjoy the extra words."_s,
                               .failedPaymentPlan = PaidPlan::pro, .developerLabel = u"Demo mode"_s,
                               .isDemoMode = true, .isPaused = true, .secureInputActive = false,
                               .accessibility = true, .hotkeysRunning = false};
    std::vector<StatusBanner> banners = statusBanners(inputs);
    inputs.secureInputActive = true;
    banners.push_back(statusBanners(inputs).back());

    auto* stack = new QWidget;
    auto* layout = new QVBoxLayout(stack);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(StatusBanners::spacing);
    for (const StatusBanner& banner : banners)
        layout->addWidget(new StatusBannerRow(banner, [] {}));
    stack->setFixedWidth(640);
    stack->setFixedHeight(layout->heightForWidth(640)); // each text at its height for the width
    return stack;
}

TEST(MainWindowPicturesTest, EveryBanner)
{
    EXPECT_EQ(test::writePictures({.component = u"status-banners"_s, .make = everyBanner}).size(), 3u);
}

TEST(MainWindowPicturesTest, WindowWithSidebar)
{
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        test::FakeAppPlatform fakes;
        AppEnvironment environment(test::FakeAppPlatform::config(), fakes.makeSignedIn());
        environment.settings().setHasCompletedOnboarding(true);
        MeResponse me;
        me.profile.displayName = u"Alexandrina Victoria Hanover-Saxe-Coburg of Kensington Palace"_s;
        me.usage.words = 1234;
        me.usage.limit = 2000;
        me.usage.resetsAt = QDateTime::currentDateTime().addDays(3).addSecs(3600);
        environment.auth().setMe(me);
        environment.setSidebarSelection(SidebarSection::actions);

        MainWindow window(environment, mainWindowViews());
        test::render(window, {.appearance = appearance, .size = MainWindow::defaultSize});
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        SidebarItem* hovered = window.sidebar()->items()[1];
        QTest::mouseMove(hovered, hovered->rect().center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return hovered->isHovered(); }));

        const QDir folder(QStringLiteral(ONDRILA_PICTURES_DIR));
        folder.mkpath(QStringLiteral("."));
        const QString name = appearance == Appearance::dark ? u"main-window-dark.png"_s : u"main-window-light.png"_s;
        // On the window's own background, as the desktop draws a window.
        const QImage content = test::render(window, {.appearance = appearance, .size = MainWindow::defaultSize});
        QImage picture(content.size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(window.palette().color(QPalette::Window));
        QPainter(&picture).drawImage(0, 0, content);
        EXPECT_TRUE(picture.save(folder.filePath(name)));
    }
}

} // namespace
} // namespace ondrila
