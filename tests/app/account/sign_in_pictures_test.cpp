// Pictures of the sign-in screen, its example and its buttons, light and dark, in
// build/pictures/sign-in/.

#include "app/account/insert_demo.h"
#include "app/account/sign_in_screen.h"
#include "app/onboarding/stage_canvas.h"
#include "app/shell/app_environment.h"
#include "tests/app/shell/fake_app_platform.h"
#include "tests/ui/support/pictures.h"
#include "ui/account/provider_logos.h"
#include "ui/account/provider_sign_in_button.h"
#include "ui/account/sign_in_column.h"
#include "ui/account/sign_in_texts.h"
#include "ui/design/ondrila_color.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

const QDir folder(QStringLiteral(ONDRILA_PICTURES_DIR "/sign-in"));

QString appearanceName(Appearance appearance)
{
    return appearance == Appearance::dark ? u"dark"_s : u"light"_s;
}

// Shows the widget at its size in the appearance, lets it settle, and saves it as <name>-<appearance>.png.
bool save(QWidget& widget, const QString& name, Appearance appearance, QSize size)
{
    folder.mkpath(QStringLiteral("."));
    test::render(widget, {.appearance = appearance, .size = size});
    widget.show();
    if (!QTest::qWaitForWindowExposed(&widget))
        return false;
    QTest::qWait(450); // fades and springs end
    return test::render(widget, {.appearance = appearance, .size = size})
        .save(folder.filePath(name + u'-' + appearanceName(appearance) + u".png"_s));
}

TEST(SignInPicturesTest, TheScreenInEachState)
{
    struct State {
        QString name;
        SignInState state;
        QString linksNote;
    };
    const QString linksNote = SignInTexts::linksOpenElsewhere(u"Web Browser"_s, u"~/.config/gnome-mimeapps.list"_s);
    const std::vector<State> states {
        {u"screen-idle"_s, {}, {}},
        {u"screen-google-pending"_s, {.waitingFor = SignInProvider::google}, {}},
        {u"screen-working"_s, {.waitingFor = SignInProvider::google, .isWorking = true}, {}},
        {u"screen-error"_s, {.errorMessage = u"This sign-in link has expired or was already used. Sign in again."_s}, {}},
        {u"screen-not-configured"_s, {.configured = false}, {}},
        {u"screen-links-open-elsewhere"_s, {}, linksNote},
        {u"screen-google-pending-links-open-elsewhere"_s, {.waitingFor = SignInProvider::google}, linksNote},
    };
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        for (const State& state : states) {
            test::FakeAppPlatform fakes;
            AppEnvironment environment(test::FakeAppPlatform::config(), fakes.make());
            ManualClock clock(std::chrono::steady_clock::time_point(1000s));
            SignInScreen screen(environment.auth(), environment.config().webURL.host(), clock, true);
            screen.column()->setData({true, {state.state, environment.config().webURL.host(), state.linksNote}});
            clock.advance(6s); // the example holds the clean sentence, its HUD gone
            screen.demo()->refresh();
            EXPECT_TRUE(save(screen, state.name, appearance, QSize(1120, 760))) << state.name.toStdString();
        }
    }
}

TEST(SignInPicturesTest, TheExampleListeningAndTranscribing)
{
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        for (const auto& [name, seconds] : {std::pair {u"demo-listening"_s, 2.2}, std::pair {u"demo-transcribing"_s, 4.7}}) {
            ManualClock clock(std::chrono::steady_clock::time_point(1000s));
            auto* demo = new InsertDemo(clock);
            StageCanvas stage(OndrilaColor::ink, demo);
            clock.advance(std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds)));
            demo->refresh();
            EXPECT_TRUE(save(stage, name, appearance, QSize(600, 640))) << name.toStdString();
        }
    }
}

TEST(SignInPicturesTest, TheButtonsWithAppleLoading)
{
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        auto* column = new QWidget;
        auto* layout = new QVBoxLayout(column);
        layout->setSpacing(12);
        const auto add = [&](SignInProvider provider, bool loading, bool enabled) {
            auto* button = new ProviderSignInButton(
                {SignInTexts::continueWith(provider),
                 provider == SignInProvider::apple ? ProviderButtonKind::apple : ProviderButtonKind::google,
                 providerLogo(provider), provider == SignInProvider::apple, loading},
                {});
            button->setEnabled(enabled);
            layout->addWidget(button);
        };
        add(SignInProvider::apple, false, true);
        add(SignInProvider::google, false, true);
        add(SignInProvider::apple, true, false); // pending: opaque, with its spinner
        add(SignInProvider::google, false, false); // its twin, dimmed
        auto* wide = new ProviderSignInButton(
            {u"Continue with a provider whose name runs long"_s, ProviderButtonKind::google,
             providerLogo(SignInProvider::google), false, false},
            {});
        layout->addWidget(wide);
        const std::unique_ptr<QWidget> backdrop(previewVariant(
            column, appearance == Appearance::dark ? OndrilaPreviewVariant::dark : OndrilaPreviewVariant::light, 20));
        EXPECT_TRUE(save(*backdrop, u"buttons"_s, appearance, QSize(400, 330)));
    }
}

} // namespace
} // namespace ondrila
