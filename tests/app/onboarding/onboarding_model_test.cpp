#include "app/onboarding/onboarding_model.h"

#include "app/onboarding/onboarding_start.h"
#include "app/shell/app_settings.h"
#include "platform/keys/fake/fake_keyboard_layouts.h"
#include "tests/support/temp_settings.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace ondrila {
namespace {

using test::TempSettings;
using Step = OnboardingStep;
using Microphone = MicrophoneAccess::Permission;

const QString stepKey = QStringLiteral("onboardingStep");

// A fresh settings file, the preferences read from it, and a model on top.
struct Fixture {
    explicit Fixture(const QByteArray& json = {})
        : temp(json)
        , settings(temp.store(), layouts)
    {
    }

    // The stored step as the next launch reads it; empty when the key is absent.
    QString storedStep() { return temp.reread().value(stepKey).toString(); }

    TempSettings temp;
    FakeKeyboardLayouts layouts;
    AppSettings settings;
};

TEST(OnboardingStep, RawValuesPositionsAndProgress)
{
    struct Row {
        Step step;
        const char* raw;
        int stage;
        double fraction;
    };
    const Row rows[] = {
        {Step::signIn, "signIn", 0, 0.1},         {Step::permissions, "permissions", 1, 0.2},
        {Step::microphone, "microphone", 1, 0.3}, {Step::dictateKey, "dictateKey", 2, 0.4},
        {Step::dictate, "dictate", 2, 0.5},       {Step::editKey, "editKey", 2, 0.6},
        {Step::edit, "edit", 2, 0.7},             {Step::askKey, "askKey", 2, 0.8},
        {Step::ask, "ask", 2, 0.9},               {Step::done, "done", 2, 1.0},
    };
    ASSERT_EQ(std::size(rows), allOnboardingSteps.size());
    for (int i = 0; i < int(std::size(rows)); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.raw);
        EXPECT_EQ(allOnboardingSteps[i], row.step);
        EXPECT_EQ(position(row.step), i);
        EXPECT_EQ(rawValue(row.step), QLatin1String(row.raw));
        EXPECT_EQ(onboardingStepFromRawValue(QLatin1String(row.raw)), row.step);
        EXPECT_EQ(progressStage(row.step), row.stage);
        EXPECT_DOUBLE_EQ(progressFraction(row.step), row.fraction);
        EXPECT_EQ(next(row.step), i + 1 < int(std::size(rows)) ? std::optional(rows[i + 1].step) : std::nullopt);
        EXPECT_EQ(previous(row.step), i > 0 ? std::optional(rows[i - 1].step) : std::nullopt);
    }
    for (const char* unknown : {"Ask", "ASK", "", " ask", "ask ", "shortcuts", "0"}) {
        SCOPED_TRACE(unknown);
        EXPECT_EQ(onboardingStepFromRawValue(QLatin1String(unknown)), std::nullopt);
    }
}

TEST(OnboardingStart, ResumesOnlySignedInWithAccessAndAKnownLaterStep)
{
    struct Row {
        const char* name;
        std::optional<QString> saved;
        bool signedIn;
        Microphone microphone;
        bool accessibility;
        Step expected;
    };
    const auto saved = [](const char* raw) { return std::optional(QString::fromLatin1(raw)); };
    const Row rows[] = {
        {"everything granted", saved("ask"), true, Microphone::granted, true, Step::ask},
        {"saved done", saved("done"), true, Microphone::granted, true, Step::done},
        {"accessibility off", saved("ask"), true, Microphone::granted, false, Step::permissions},
        {"microphone denied", saved("ask"), true, Microphone::denied, true, Step::permissions},
        {"microphone undetermined", saved("microphone"), true, Microphone::undetermined, true, Step::permissions},
        {"signed out", saved("ask"), false, Microphone::granted, true, Step::signIn},
        {"signed out, nothing saved", std::nullopt, false, Microphone::denied, false, Step::signIn},
        {"saved signIn", saved("signIn"), true, Microphone::granted, true, Step::permissions},
        {"nothing saved", std::nullopt, true, Microphone::granted, true, Step::permissions},
        {"wrong case", saved("Ask"), true, Microphone::granted, true, Step::permissions},
        {"unknown text", saved("shortcuts"), true, Microphone::granted, true, Step::permissions},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const OnboardingStart start{row.saved, row.signedIn, row.microphone, row.accessibility};
        EXPECT_EQ(start.step(), row.expected);
    }
}

TEST(OnboardingModel, StartingStoresTheStartStepOverTheSavedOne)
{
    struct Row {
        const char* name;
        bool accessibility;
        bool signedIn;
        Step expected;
    };
    const Row rows[] = {
        {"resumed", true, true, Step::ask},
        {"accessibility off", false, true, Step::permissions},
        {"signed out", true, false, Step::signIn},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fixture f(R"({"onboardingStep": "ask"})");
        const OnboardingStart start{f.settings.onboardingStep(), row.signedIn, Microphone::granted, row.accessibility};
        OnboardingModel model(f.settings, start.step());
        EXPECT_EQ(model.step(), row.expected);
        EXPECT_TRUE(model.isMovingForward());
        EXPECT_EQ(f.settings.onboardingStep(), rawValue(row.expected));
        EXPECT_EQ(f.storedStep(), rawValue(row.expected));
    }
}

TEST(OnboardingModel, StartingWritesTheKeyEvenWhenItHoldsTheStep)
{
    Fixture f(R"({"onboardingStep": "ask"})");
    QSignalSpy changed(&f.settings, &AppSettings::onboardingStepChanged);
    f.temp.store().remove(stepKey); // the file lost it behind the preferences' back
    OnboardingModel model(f.settings, Step::ask);
    EXPECT_EQ(f.storedStep(), QStringLiteral("ask"));
    EXPECT_TRUE(changed.isEmpty());
}

TEST(OnboardingModel, SettingTheStepStoresItAndTellsTheDirection)
{
    struct Row {
        Step from;
        Step to;
        bool forward;
    };
    const Row rows[] = {
        {Step::signIn, Step::permissions, true}, {Step::microphone, Step::permissions, false},
        {Step::edit, Step::signIn, false},       {Step::done, Step::ask, false},
        {Step::permissions, Step::done, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(rawValue(row.from).toStdString() + " -> " + rawValue(row.to).toStdString());
        Fixture f;
        OnboardingModel model(f.settings, row.from);
        // The step page is replaced when the step changes, so the direction must be known by then.
        std::optional<bool> forwardWhenStepChanged;
        QObject::connect(&model, &OnboardingModel::stepChanged,
                         [&] { forwardWhenStepChanged = model.isMovingForward(); });
        QSignalSpy directionChanged(&model, &OnboardingModel::isMovingForwardChanged);

        model.setStep(row.to);

        EXPECT_EQ(model.step(), row.to);
        EXPECT_EQ(forwardWhenStepChanged, row.forward);
        EXPECT_EQ(directionChanged.count(), row.forward ? 0 : 1);
        EXPECT_EQ(f.storedStep(), rawValue(row.to));
    }
}

TEST(OnboardingModel, SettingTheCurrentStepChangesAndWritesNothing)
{
    Fixture f;
    OnboardingModel model(f.settings, Step::microphone);
    model.setStep(Step::permissions);
    f.temp.store().remove(stepKey);
    QSignalSpy stepChanged(&model, &OnboardingModel::stepChanged);
    QSignalSpy directionChanged(&model, &OnboardingModel::isMovingForwardChanged);

    model.setStep(Step::permissions);

    EXPECT_TRUE(stepChanged.isEmpty());
    EXPECT_TRUE(directionChanged.isEmpty());
    EXPECT_FALSE(model.isMovingForward());
    EXPECT_FALSE(f.temp.reread().contains(stepKey));
}

TEST(OnboardingModel, BackNeverReturnsToSignIn)
{
    struct Row {
        Step from;
        Step expected;
    };
    const Row rows[] = {
        {Step::signIn, Step::signIn},         {Step::permissions, Step::permissions},
        {Step::microphone, Step::permissions}, {Step::dictateKey, Step::microphone},
        {Step::done, Step::ask},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(rawValue(row.from).toStdString());
        Fixture f;
        OnboardingModel model(f.settings, row.from);
        model.back();
        EXPECT_EQ(model.step(), row.expected);
        EXPECT_EQ(model.isMovingForward(), row.expected == row.from);
        EXPECT_EQ(f.storedStep(), rawValue(row.expected));
    }
}

TEST(OnboardingModel, NextStepEndsTheAccessOnlyFlowAfterTheMicrophone)
{
    struct Row {
        Step after;
        bool accessOnly;
        std::optional<Step> expected;
    };
    const Row rows[] = {
        {Step::signIn, false, Step::permissions},   {Step::permissions, false, Step::microphone},
        {Step::microphone, false, Step::dictateKey}, {Step::ask, false, Step::done},
        {Step::done, false, std::nullopt},
        {Step::signIn, true, Step::permissions},    {Step::permissions, true, Step::microphone},
        {Step::microphone, true, std::nullopt},     {Step::dictateKey, true, Step::dictate},
        {Step::done, true, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(rawValue(row.after).toStdString() + (row.accessOnly ? " access only" : ""));
        EXPECT_EQ(OnboardingModel::nextStep(row.after, row.accessOnly), row.expected);
    }
}

TEST(OnboardingModel, AdvanceMovesOnOrFinishes)
{
    struct Row {
        Step from;
        bool accessOnly;
        std::optional<Step> expected; // none: finished
    };
    const Row rows[] = {
        {Step::ask, false, Step::done},
        {Step::done, false, std::nullopt},
        {Step::permissions, true, Step::microphone},
        {Step::microphone, true, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(rawValue(row.from).toStdString() + (row.accessOnly ? " access only" : ""));
        Fixture f;
        f.settings.setSetupAccessOnly(row.accessOnly);
        OnboardingModel model(f.settings, row.from);

        model.advance();

        if (row.expected) {
            EXPECT_EQ(model.step(), *row.expected);
            EXPECT_EQ(f.storedStep(), rawValue(*row.expected));
            EXPECT_FALSE(f.settings.hasCompletedOnboarding());
            EXPECT_EQ(f.settings.setupAccessOnly(), row.accessOnly);
        } else {
            EXPECT_EQ(model.step(), row.from);
            EXPECT_FALSE(f.temp.reread().contains(stepKey));
            EXPECT_TRUE(f.settings.hasCompletedOnboarding());
            EXPECT_FALSE(f.settings.setupAccessOnly());
        }
    }
}

TEST(OnboardingModel, FinishClearsTheStepAndTheAccessOnlyFlowBeforeCompleting)
{
    Fixture f;
    f.settings.setSetupAccessOnly(true);
    OnboardingModel model(f.settings, Step::microphone);
    // The main window swaps the onboarding out on completion; by then the rest must be stored.
    QStringList order;
    QObject::connect(&f.settings, &AppSettings::onboardingStepChanged, [&] { order << QStringLiteral("step"); });
    QObject::connect(&f.settings, &AppSettings::setupAccessOnlyChanged, [&] { order << QStringLiteral("accessOnly"); });
    QObject::connect(&f.settings, &AppSettings::hasCompletedOnboardingChanged, [&] {
        order << QStringLiteral("completed");
        EXPECT_EQ(f.settings.onboardingStep(), std::nullopt);
        EXPECT_FALSE(f.settings.setupAccessOnly());
    });

    model.finish();

    EXPECT_EQ(order, (QStringList{QStringLiteral("step"), QStringLiteral("accessOnly"), QStringLiteral("completed")}));
    QSettings& stored = f.temp.reread();
    EXPECT_FALSE(stored.contains(stepKey));
    EXPECT_FALSE(stored.value(QStringLiteral("setupAccessOnly")).toBool());
    EXPECT_TRUE(stored.value(QStringLiteral("hasCompletedOnboarding")).toBool());
}

TEST(OnboardingModel, NotPersistingWritesNothingAndOnlyCallsBackOnFinish)
{
    Fixture f;
    f.settings.setSetupAccessOnly(true);
    OnboardingModel model(f.settings, Step::permissions, false);
    int finished = 0;
    model.onFinishedWithoutSaving = [&] { ++finished; };

    model.advance();
    EXPECT_EQ(model.step(), Step::microphone);
    model.advance();

    EXPECT_EQ(finished, 1);
    EXPECT_EQ(model.step(), Step::microphone);
    EXPECT_EQ(f.settings.onboardingStep(), std::nullopt);
    EXPECT_TRUE(f.settings.setupAccessOnly());
    EXPECT_FALSE(f.settings.hasCompletedOnboarding());
    EXPECT_EQ(f.temp.reread().allKeys(), QStringList{QStringLiteral("setupAccessOnly")});
}

TEST(OnboardingModel, FollowsSignInAndSignOut)
{
    struct Row {
        const char* name;
        Step from;
        bool accessOnly;
        bool signedIn;
        Step expected;
    };
    const Row rows[] = {
        {"signed in on signIn", Step::signIn, false, true, Step::permissions},
        {"signed in on signIn, access only", Step::signIn, true, true, Step::permissions},
        {"signed in elsewhere", Step::edit, false, true, Step::edit},
        {"signed out on edit", Step::edit, false, false, Step::signIn},
        {"signed out on permissions, access only", Step::permissions, true, false, Step::signIn},
        {"signed out on signIn", Step::signIn, false, false, Step::signIn},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fixture f;
        f.settings.setSetupAccessOnly(row.accessOnly);
        OnboardingModel model(f.settings, row.from);

        model.followSignIn(row.signedIn);

        EXPECT_EQ(model.step(), row.expected);
        EXPECT_EQ(model.isMovingForward(), position(row.expected) >= position(row.from));
        EXPECT_EQ(f.storedStep(), rawValue(row.expected));
        EXPECT_FALSE(f.settings.hasCompletedOnboarding());
    }
}

TEST(OnboardingModel, ARelaunchResumesWhereTheUserLeft)
{
    Fixture f;
    {
        OnboardingModel model(f.settings, OnboardingStart{f.settings.onboardingStep(), true, Microphone::granted, true}.step());
        EXPECT_EQ(model.step(), Step::permissions);
        model.advance();
        model.advance();
        model.advance();
    }
    AppSettings relaunched(f.temp.reread(), f.layouts);
    const OnboardingStart start{relaunched.onboardingStep(), true, Microphone::granted, true};
    OnboardingModel model(relaunched, start.step());
    EXPECT_EQ(model.step(), Step::dictate);
}

TEST(OnboardingModel, ALostPermissionBringsBackOnlyTheAccessSteps)
{
    // As the app leaves it when a user who finished the onboarding lost Accessibility.
    Fixture f(R"({"hasCompletedOnboarding": false, "setupAccessOnly": true})");
    const OnboardingStart start{f.settings.onboardingStep(), true, Microphone::granted, false};
    OnboardingModel model(f.settings, start.step());
    std::vector<Step> visited{model.step()};
    QObject::connect(&model, &OnboardingModel::stepChanged, [&] { visited.push_back(model.step()); });

    model.advance();
    model.advance();

    EXPECT_EQ(visited, (std::vector{Step::permissions, Step::microphone}));
    EXPECT_TRUE(f.settings.hasCompletedOnboarding());
    EXPECT_FALSE(f.settings.setupAccessOnly());
    EXPECT_FALSE(f.temp.reread().contains(stepKey));
}

} // namespace
} // namespace ondrila
