#include "app/panels/hud_model.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

FollowUpChip chip(const char* id, ChipState state = ChipState::idle)
{
    return {QLatin1String(id), QLatin1String(id), QStringLiteral("sparkles"), state};
}

std::vector<ChipState> chipStates(const HUDModel& model)
{
    std::vector<ChipState> states;
    for (const FollowUpChip& c : model.state()->chips)
        states.push_back(c.state);
    return states;
}

TEST(HUDModelTest, StartsEmptyWithElevenQuietLevels)
{
    const HUDModel model;
    EXPECT_FALSE(model.state());
    EXPECT_EQ(model.levels(), LevelHistory(11));
    EXPECT_FALSE(model.progress());
    EXPECT_TRUE(model.finishKeys().isEmpty());
}

TEST(HUDModelTest, AnnouncesOnlyChangedValues)
{
    HUDModel model;
    QSignalSpy state(&model, &HUDModel::stateChanged);
    QSignalSpy levels(&model, &HUDModel::levelsChanged);
    QSignalSpy progress(&model, &HUDModel::progressChanged);
    QSignalSpy keys(&model, &HUDModel::finishKeysChanged);

    model.setState(HUDState::thinking(HUDMode::edit()));
    model.setState(HUDState::thinking(HUDMode::edit()));
    EXPECT_EQ(state.count(), 1);
    model.setState(HUDState::thinking(HUDMode::edit(), QStringLiteral("Rewriting")));
    EXPECT_EQ(state.count(), 2);
    model.setState(std::nullopt);
    model.setState(std::nullopt);
    EXPECT_EQ(state.count(), 3);

    model.setProgress(std::nullopt);
    EXPECT_EQ(progress.count(), 0);
    model.setProgress(LoadingProgress::idle());
    model.setProgress(LoadingProgress::idle());
    model.setProgress(std::nullopt);
    EXPECT_EQ(progress.count(), 2);

    model.setLevels(LevelHistory(11));
    EXPECT_EQ(levels.count(), 0);
    LevelHistory louder(11);
    louder.push(0.5f);
    model.setLevels(louder);
    model.setLevels(louder);
    EXPECT_EQ(levels.count(), 1);

    model.setFinishKeys({QStringLiteral("Right Ctrl")});
    model.setFinishKeys({QStringLiteral("Right Ctrl")});
    EXPECT_EQ(keys.count(), 1);
}

TEST(HUDModelTest, MarkingAChipRunningDimsTheOthersAndDoneReturnsThemToIdle)
{
    HUDModel model;
    model.setState(HUDState::followUp({chip("undo"), chip("shorten")}));
    QSignalSpy changed(&model, &HUDModel::stateChanged);

    model.markChip(QStringLiteral("undo"), ChipState::running);
    EXPECT_EQ(chipStates(model), (std::vector {ChipState::running, ChipState::dimmed}));
    model.markChip(QStringLiteral("undo"), ChipState::done);
    EXPECT_EQ(chipStates(model), (std::vector {ChipState::done, ChipState::idle}));
    EXPECT_EQ(changed.count(), 2);

    model.markChip(QStringLiteral("undo"), ChipState::done);
    EXPECT_EQ(changed.count(), 2); // nothing changed
}

TEST(HUDModelTest, MarkingAChipOutsideAFollowUpRowDoesNothing)
{
    HUDModel model;
    model.markChip(QStringLiteral("undo"), ChipState::running);
    EXPECT_FALSE(model.state());

    const HUDState listening = HUDState::listening(HUDMode::dictate(), {});
    model.setState(listening);
    QSignalSpy changed(&model, &HUDModel::stateChanged);
    model.markChip(QStringLiteral("undo"), ChipState::running);
    EXPECT_EQ(model.state(), listening);
    EXPECT_EQ(changed.count(), 0);
}

} // namespace
} // namespace ondrila
