#include "app/panels/hud_model.h"
#include "app/panels/hud_panel_view.h"
#include "ui/hud/transform_effect.h"

#include "tests/ui/support/animation.h"
#include "tests/ui/support/pictures.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

TEST(HUDPanelViewTest, TheHUDComesAndGoesWithTheStateOnTheBottomEdge)
{
    HUDModel model;
    ManualClock clock(std::chrono::steady_clock::time_point(5s));
    HUDPanelView view(model, clock);
    view.resize(view.sizeHint());
    view.show();
    EXPECT_EQ(view.sizeHint(), QSize(480, 96));
    EXPECT_FALSE(view.hud()->isVisible());

    model.setState(HUDState::thinking(HUDMode::ask(false)));
    EXPECT_TRUE(view.showsHUD());
    EXPECT_TRUE(view.hud()->isVisible());
    EXPECT_EQ(view.transition().state(), QAbstractAnimation::Running);
    // The first frame drawn already shows something of the HUD, not its invisible start, and the
    // HUD comes in sharpening.
    const auto* effect = qobject_cast<TransformEffect*>(view.hud()->graphicsEffect());
    ASSERT_TRUE(effect);
    EXPECT_GT(effect->values().opacity, 0);
    EXPECT_LT(effect->values().opacity, 0.5);
    EXPECT_GT(effect->values().blurRadius, 3) << "the HUD does not come in sharpening";
    EXPECT_LE(effect->values().blurRadius, 6);
    EXPECT_EQ(view.hud()->geometry().bottom(), 95);
    EXPECT_EQ(view.hud()->geometry().center().x(), view.rect().center().x());
    // No progress in the model: one that starts now.
    EXPECT_EQ(view.hud()->data().progress, (LoadingProgress {clock.now(), std::nullopt}));
    test::finishAnimation(view.transition());

    const LoadingProgress progress {std::chrono::steady_clock::time_point(1s), std::nullopt};
    model.setProgress(progress);
    EXPECT_EQ(view.hud()->data().progress, progress);

    EXPECT_EQ(effect->values().blurRadius, 0);

    model.setState(std::nullopt);
    EXPECT_FALSE(view.showsHUD());
    EXPECT_TRUE(view.hud()->isVisible()); // going out
    view.transition().setCurrentTime(view.transition().duration() / 2);
    EXPECT_GT(effect->values().blurRadius, 0) << "the HUD does not go out blurring";
    test::finishAnimation(view.transition());
    EXPECT_EQ(effect->values().blurRadius, 6);
    EXPECT_FALSE(view.hud()->isVisible());
}

TEST(HUDPanelViewTest, TheHUDsControlsReachTheModelsCallbacks)
{
    HUDModel model;
    int cancels = 0;
    model.onCancel = [&] { ++cancels; };
    HUDPanelView view(model);
    model.setState(HUDState::listening(HUDMode::dictate(), std::chrono::steady_clock::now()));
    // The model's callback is read when the control is used, so it may be set at any time.
    model.onCancel = [&] { cancels += 10; };
    auto* cancel = view.hud()->findChild<QAbstractButton*>();
    ASSERT_NE(cancel, nullptr);
    cancel->click();
    EXPECT_EQ(cancels, 10);
}

// The HUD a fifth of the way into its entrance: low, small and blurred. Light, dark and with
// reduced transparency, in build/pictures/.
TEST(HUDPanelViewPicturesTest, TheHUDComingIn)
{
    HUDModel model;
    ManualClock clock(std::chrono::steady_clock::time_point(5s));
    const test::Picture picture {
        u"hud-panel-appearing"_s,
        [&] { return new HUDPanelView(model, clock); },
        [&](QWidget& shown) {
            auto& view = static_cast<HUDPanelView&>(shown);
            model.setState(std::nullopt);
            model.setState(HUDState::thinking(HUDMode::ask(false)));
            view.transition().pause();
            view.transition().setCurrentTime(view.transition().duration() / 5);
        },
    };
    EXPECT_EQ(test::writePictures(picture).size(), 3u);
}

} // namespace
} // namespace ondrila
