#include "app/shell/main_window.h"

#include "app/shell/app_environment.h"
#include "app/shell/app_settings.h"
#include "app/shell/sidebar_view.h"
#include "app/shell/status_banner_row.h"
#include "app/shell/status_banners.h"
#include "core/auth/auth_model.h"
#include "core/auth/auth_session.h"
#include "tests/app/shell/fake_app_platform.h"
#include "tests/ui/support/pictures.h"
#include "ui/design/sidebar_item.h"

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
        std::unique_ptr<AppPlatform> platform = fakes.make();
        const AuthSession session {u"a1"_s, u"r1"_s, AuthTime::now().plusSeconds(3600),
                                   AuthUser {u"user-1"_s, u"ada@ondrila.test"_s}};
        platform->secureStore->write(session.toJson(), u"session"_s);
        AppEnvironment environment(test::FakeAppPlatform::config(), std::move(platform));
        environment.settings().setHasCompletedOnboarding(true);
        MeResponse me;
        me.profile.displayName = u"Alexandrina Victoria Hanover-Saxe-Coburg of Kensington Palace"_s;
        environment.auth().setMe(me);
        environment.setSidebarSelection(SidebarSection::actions);

        MainWindow window(environment, {});
        test::render(window, {.appearance = appearance, .size = MainWindow::defaultSize});
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        SidebarItem* hovered = window.sidebar()->items()[1];
        QTest::mouseMove(hovered, hovered->rect().center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return hovered->isHovered(); }));

        const QDir folder(QStringLiteral(ONDRILA_PICTURES_DIR));
        folder.mkpath(QStringLiteral("."));
        const QString name = appearance == Appearance::dark ? u"main-window-dark.png"_s : u"main-window-light.png"_s;
        EXPECT_TRUE(test::render(window, {.appearance = appearance, .size = MainWindow::defaultSize})
                        .save(folder.filePath(name)));
    }
}

} // namespace
} // namespace ondrila
