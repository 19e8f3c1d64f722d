// Pictures of the shortcut key pages, light and dark, in build/pictures/onboarding/.

#include "app/onboarding/key_step.h"
#include "app/onboarding/onboarding_model.h"
#include "app/onboarding/option_card.h"
#include "app/session/session_coordinator.h"
#include "app/shell/app_environment.h"
#include "tests/app/input/key_codes.h"
#include "tests/app/onboarding/onboarding_fixture.h"
#include "tests/app/onboarding/onboarding_pictures.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using Chord = FnGestureRecognizer::Chord;

using namespace test::keys;

enum class Shot { defaults, tested, recording, conflict, f5 };

QString shotName(Shot shot)
{
    switch (shot) {
    case Shot::defaults:
        return u"defaults"_s;
    case Shot::tested:
        return u"tested"_s;
    case Shot::recording:
        return u"recording"_s;
    case Shot::conflict:
        return u"conflict"_s;
    case Shot::f5:
        return u"f5"_s;
    }
    return {};
}

void send(AppEnvironment& environment, const HotkeyEvent& event)
{
    auto handled = environment.coordinator().handle(event);
}

// The chord's own shortcut pressed once, as the tap reports it.
void pressShortcut(AppEnvironment& environment, Chord chord)
{
    send(environment, HotkeyEvent::triggerDown(rightCtrl, 1, chord == Chord::edit));
    if (chord == Chord::ask)
        send(environment, HotkeyEvent::space());
    send(environment, HotkeyEvent::triggerUp(rightCtrl, 2));
}

// Brings a shown page into the state of the shot.
void prepare(KeyStep& page, AppEnvironment& environment, Shot shot)
{
    switch (shot) {
    case Shot::defaults:
        return;
    case Shot::tested:
        pressShortcut(environment, page.action());
        return;
    case Shot::recording:
        page.customCard()->click();
        return;
    case Shot::conflict:
        // Dictate's key for Edit and Ask; for Dictate, a key Ask was given.
        page.customCard()->click();
        send(environment, HotkeyEvent::recorded(page.action() == Chord::dictate ? f6 : rightCtrl));
        return;
    case Shot::f5:
        page.customCard()->click();
        send(environment, HotkeyEvent::recorded(f5));
        send(environment, HotkeyEvent::triggerDown(f5, 1, false)); // held
        return;
    }
}

TEST(KeyStepPicturesTest, EachKeyPage)
{
    for (const Appearance appearance : test::onboardingAppearances) {
        for (const Chord chord : {Chord::dictate, Chord::edit, Chord::ask}) {
            for (const Shot shot : {Shot::defaults, Shot::tested, Shot::recording, Shot::conflict, Shot::f5}) {
                test::OnboardingGraph graph;
                AppEnvironment& environment = *graph.environment;
                environment.retryHotkeys();
                if (chord == Chord::dictate && shot == Shot::conflict) {
                    ShortcutSet shortcuts = graph.settings().shortcuts();
                    shortcuts.ask = test::shortcut(f6);
                    graph.settings().setShortcuts(shortcuts);
                    environment.applyShortcuts();
                }
                OnboardingModel model(graph.settings(), OnboardingStep::dictateKey);
                KeyStep page(chord, environment, model);
                page.resize(test::onboardingPictureSize);
                page.show();
                prepare(page, environment, shot);
                const QString name = u"key-%1-%2"_s.arg(chordName(chord), shotName(shot));
                EXPECT_TRUE(test::saveOnboardingPicture(page, name, appearance)) << name.toStdString();
            }
        }
    }
}

} // namespace
} // namespace ondrila
