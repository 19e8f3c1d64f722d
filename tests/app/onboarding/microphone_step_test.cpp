#include "app/onboarding/microphone_step.h"

#include "app/onboarding/language_chips.h"
#include "app/onboarding/microphone_meter.h"
#include "app/onboarding/microphone_probe.h"
#include "app/onboarding/onboarding_page.h"
#include "app/onboarding/onboarding_step.h"
#include "platform/audio/fake/fake_audio_input.h"
#include "platform/audio/fake/fake_audio_sources.h"
#include "tests/app/onboarding/onboarding_fixture.h"
#include "tests/ui/support/render.h"
#include "ui/design/ondrila_button.h"
#include "ui/design/view_environment.h"

#include <QDir>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using test::OnboardingGraph;
using Status = MicrophoneStep::Status;

// 100 ms of a loud sine at 16 kHz.
QByteArray loudChunk()
{
    QByteArray pcm;
    for (int i = 0; i < 1600; ++i) {
        const auto sample = qint16(std::lround(32000 * std::sin(2 * std::numbers::pi * 440 * i / 16000.0)));
        pcm.append(reinterpret_cast<const char*>(&sample), 2);
    }
    return pcm;
}

void speak(FakeAudioInput& input, int chunks = 4)
{
    for (int i = 0; i < chunks; ++i) {
        input.deliver(loudChunk());
        QCoreApplication::processEvents();
    }
}

TEST(MicrophoneStepTest, TheStatusLineTakesTheFirstThatHolds)
{
    struct Row {
        const char* name;
        std::optional<QString> failure;
        bool heard;
        Status status;
    };
    for (const Row& row : std::vector<Row> {
             {"a failure wins over a voice", u"No microphone is connected."_s, true, Status::failed},
             {"heard", std::nullopt, true, Status::heard},
             {"waiting", std::nullopt, false, Status::waiting},
         }) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(MicrophoneStep::status(row.failure, row.heard), row.status);
    }
}

// The step as the flow shows it, on a new probe of the fake platform.
class MicrophoneStepFlowTest : public ::testing::Test {
protected:
    MicrophoneStep& step() { return *shown.page<MicrophoneStep>(); }
    FakeAudioInput& input() { return *graph.fakes.madeAudioInput; }

    OnboardingGraph graph {{.savedStep = u"microphone"_s}};
    test::ShownOnboarding shown {graph};
};

TEST_F(MicrophoneStepFlowTest, ListensFromTheStartAndSaysWhenItHearsAVoice)
{
    ASSERT_EQ(shown.current(), OnboardingStep::microphone);
    ASSERT_TRUE(step().probe().isRunning());
    EXPECT_EQ(step().deviceText(), u"Default microphone"_s);
    EXPECT_EQ(step().statusText(), u"Talk normally for a few seconds, as if you were dictating a message."_s);
    EXPECT_EQ(step().meter()->caption(), u"Listening…"_s);

    speak(input());
    EXPECT_EQ(step().statusText(), u"We can hear you."_s);
    EXPECT_EQ(step().meter()->caption(), u"Sounds good"_s);
    EXPECT_TRUE(step().meter()->captionChange().isRunning()) << "the caption does not cross-fade";
    EXPECT_TRUE(step().continueButton()->isEnabled());
}

TEST_F(MicrophoneStepFlowTest, ContinueGoesToTheDictateKeyAndBackToThePermissions)
{
    QTest::keyClick(&shown.view, Qt::Key_Return);
    EXPECT_EQ(shown.current(), OnboardingStep::dictateKey);
    shown.model().back();
    ASSERT_EQ(shown.current(), OnboardingStep::microphone);
    EXPECT_EQ(step().meter()->caption(), u"Listening…"_s); // a new page listens afresh
    step().page()->backButton()->click();
    EXPECT_EQ(shown.current(), OnboardingStep::permissions);
}

TEST_F(MicrophoneStepFlowTest, HidingTheWindowClosesTheMicrophone)
{
    speak(input());
    shown.view.hide();
    EXPECT_FALSE(step().probe().isRunning());
    EXPECT_FALSE(input().isRunning());
    shown.view.show();
    EXPECT_TRUE(step().probe().isRunning());
    EXPECT_EQ(step().meter()->caption(), u"Listening…"_s);
}

TEST_F(MicrophoneStepFlowTest, ChangeOpensTheSoundSettingsOrSaysWhereTheyAre)
{
    QStringList started;
    bool installed = true;
    graph.environment->platform().settingsPanes = SettingsPanes({
        [&](const QString& name) { return installed ? u"/usr/bin/"_s + name : QString(); },
        [&](const QString& program, const QStringList&) {
            started.append(program);
            return true;
        },
    });
    step().changeButton()->click();
    EXPECT_EQ(started.size(), 1);
    EXPECT_FALSE(step().showsNoSoundSettings());
    EXPECT_TRUE(step().probe().isRunning());

    installed = false;
    step().changeButton()->click();
    EXPECT_EQ(started.size(), 1);
    EXPECT_TRUE(step().showsNoSoundSettings());
}

TEST_F(MicrophoneStepFlowTest, TheLanguagesAreStoredAtOnce)
{
    graph.settings().setLanguages({u"en"_s});
    QMenu* menu = step().languages()->addMenu();
    ASSERT_TRUE(menu);
    QAction* first = nullptr;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            first = action;
            break;
        }
    }
    ASSERT_TRUE(first);
    first->trigger();
    EXPECT_EQ(graph.settings().languages().size(), 2);
    EXPECT_EQ(step().languages()->languages(), graph.settings().languages());
}

TEST(MicrophoneStepAccessOnlyTest, ContinueFinishesTheAccessSteps)
{
    OnboardingGraph graph {{.savedStep = u"microphone"_s}};
    graph.settings().setSetupAccessOnly(true);
    test::ShownOnboarding shown {graph};
    ASSERT_EQ(shown.current(), OnboardingStep::microphone);
    shown.page<MicrophoneStep>()->continueButton()->click();
    EXPECT_TRUE(graph.settings().hasCompletedOnboarding());
}

TEST(MicrophoneStepFailureTest, AMicrophoneThatCannotStartSaysSoInAmber)
{
    OnboardingGraph graph;
    FakeAudioSources sources;
    auto input = std::make_unique<FakeAudioInput>();
    input->startFailure = u"busy"_s;
    OnboardingModel model(graph.settings(), OnboardingStep::microphone);
    MicrophoneStep step(*graph.environment, model,
                        std::make_unique<MicrophoneProbe>(std::move(input), sources, graph.fakes.sleeper.function()));
    step.show();
    EXPECT_FALSE(step.probe().isRunning());
    EXPECT_EQ(step.statusText(), u"The microphone couldn't start."_s);
    EXPECT_EQ(step.meter()->caption(), u"Listening…"_s);
    EXPECT_TRUE(step.continueButton()->isEnabled());
}

TEST(MicrophoneMeterTest, TheGlowLightsUpOnTheStandardSpringAndAtOnceUnderReduceMotion)
{
    for (const bool reduceMotion : {false, true}) {
        SCOPED_TRACE(reduceMotion);
        MicrophoneMeter meter;
        setViewEnvironment(meter, {.reduceMotion = reduceMotion});
        meter.setVisible(true);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&meter));
        const AnimatedValue& glow = meter.glow();
        EXPECT_EQ(glow.value(), 0);

        meter.show(LevelHistory(28), true);
        if (reduceMotion) {
            EXPECT_NE(glow.animation().state(), QAbstractAnimation::Running);
            EXPECT_EQ(glow.value(), 1);
            continue;
        }
        ASSERT_EQ(glow.animation().state(), QAbstractAnimation::Running);
        const Motion spring = standardSpringMotion();
        EXPECT_EQ(glow.animation().duration(), spring.duration.count());
        EXPECT_EQ(glow.animation().easingCurve().valueForProgress(0.3), spring.curve.valueForProgress(0.3));
        QTRY_COMPARE_WITH_TIMEOUT(glow.animation().state(), QAbstractAnimation::Stopped, 10000);
        EXPECT_EQ(glow.value(), 1);

        // Off screen (the probe stopped with the window hidden) it goes dark at once.
        meter.hide();
        meter.show(LevelHistory(28), false);
        EXPECT_EQ(glow.value(), 0);
    }
}

// Pictures at the onboarding's size, light and dark, in build/pictures/onboarding/.
TEST(MicrophoneStepPicturesTest, ListeningHeardFailedAndWithFourLanguages)
{
    const QDir folder(QStringLiteral(ONDRILA_PICTURES_DIR "/onboarding"));
    folder.mkpath(u"."_s);
    struct Shot {
        const char* name;
        bool heard;
        bool fails;
        QStringList languages;
    };
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        for (const Shot& shot : std::vector<Shot> {
                 {"microphone-listening", false, false, {u"en"_s}},
                 {"microphone-heard", true, false, {u"en"_s}},
                 {"microphone-failed", false, true, {u"en"_s}},
                 {"microphone-four-languages", false, false, {u"en"_s, u"de"_s, u"fr"_s, u"es"_s}},
             }) {
            SCOPED_TRACE(shot.name);
            OnboardingGraph graph;
            graph.settings().setLanguages(shot.languages);
            FakeAudioSources sources;
            sources.sourceList = {{u"usb"_s, u"USB Microphone"_s}};
            sources.defaultName = u"usb"_s;
            auto owned = std::make_unique<FakeAudioInput>();
            FakeAudioInput& input = *owned;
            if (shot.fails)
                input.permissionAnswer = MicrophonePermission::denied;
            OnboardingModel model(graph.settings(), OnboardingStep::microphone);
            MicrophoneStep step(*graph.environment, model,
                                std::make_unique<MicrophoneProbe>(std::move(owned), sources, graph.fakes.sleeper.function()));
            test::render(step, {.appearance = appearance, .size = QSize(1120, 760)});
            step.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&step));
            speak(input, shot.heard ? 28 : 6);
            QTest::qWait(450); // fades and springs end
            const QString file = QString::fromUtf8(shot.name) + (appearance == Appearance::dark ? u"-dark.png"_s : u"-light.png"_s);
            EXPECT_TRUE(test::render(step, {.appearance = appearance, .size = QSize(1120, 760)}).save(folder.filePath(file)));
        }
    }
}

} // namespace
} // namespace ondrila
