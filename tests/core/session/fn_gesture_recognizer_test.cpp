#include "core/session/fn_gesture_recognizer.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using Chord = FnGestureRecognizer::Chord;
using Input = FnGestureRecognizer::Input;
using Output = FnGestureRecognizer::Output;

struct Step {
    Input input;
    std::optional<Output> output;
};

struct Sequence {
    const char* name;
    std::vector<Step> steps;
};

TEST(FnGestureRecognizerTest, SequencesGiveTheirGestures)
{
    const std::vector<Sequence> sequences = {
        {"plain press", {
            {Input::triggerDown(1), Output::pressBegan()},
            {Input::triggerUp(2), Output::pressed(Chord::dictate)},
        }},
        {"shift held before the press and released before its end", {
            {Input::shift(true), std::nullopt},
            {Input::triggerDown(1), Output::pressBegan()},
            {Input::shift(false), std::nullopt},
            {Input::triggerUp(2), Output::pressed(Chord::edit)},
        }},
        {"shift pressed during the press", {
            {Input::triggerDown(1), Output::pressBegan()},
            {Input::shift(true), std::nullopt},
            {Input::triggerUp(2), Output::pressed(Chord::edit)},
        }},
        {"shift released before the press", {
            {Input::shift(true), std::nullopt},
            {Input::shift(false), std::nullopt},
            {Input::triggerDown(1), Output::pressBegan()},
            {Input::triggerUp(2), Output::pressed(Chord::dictate)},
        }},
        {"space wins over shift", {
            {Input::triggerDown(1), Output::pressBegan()},
            {Input::shift(true), std::nullopt},
            {Input::space(), std::nullopt},
            {Input::triggerUp(2), Output::pressed(Chord::ask)},
        }},
        {"other keys cancel once and the release says nothing", {
            {Input::triggerDown(1), Output::pressBegan()},
            {Input::otherKey(), Output::cancelled()},
            {Input::otherKey(), std::nullopt},
            {Input::triggerUp(2), std::nullopt},
        }},
        {"space after a cancel does not revive the press", {
            {Input::triggerDown(1), Output::pressBegan()},
            {Input::otherKey(), Output::cancelled()},
            {Input::space(), std::nullopt},
            {Input::triggerUp(2), std::nullopt},
        }},
        {"key repeat", {
            {Input::triggerDown(1), Output::pressBegan()},
            {Input::triggerDown(2), std::nullopt},
            {Input::triggerUp(3), Output::pressed(Chord::dictate)},
        }},
        {"a press after a cancelled one starts clean", {
            {Input::triggerDown(1), Output::pressBegan()},
            {Input::space(), std::nullopt},
            {Input::otherKey(), Output::cancelled()},
            {Input::triggerUp(2), std::nullopt},
            {Input::triggerDown(3), Output::pressBegan()},
            {Input::triggerUp(4), Output::pressed(Chord::dictate)},
        }},
        {"release without a press", {
            {Input::triggerUp(1), std::nullopt},
        }},
    };

    for (const auto& sequence : sequences) {
        SCOPED_TRACE(sequence.name);
        FnGestureRecognizer recognizer;
        for (std::size_t i = 0; i < sequence.steps.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "step " << i);
            EXPECT_EQ(recognizer.handle(sequence.steps[i].input), sequence.steps[i].output);
        }
    }
}

TEST(FnGestureRecognizerTest, InputWithoutAPressChangesNothing)
{
    for (const auto& input : {Input::space(), Input::otherKey(), Input::triggerUp(7)}) {
        SCOPED_TRACE(testing::PrintToString(input));
        FnGestureRecognizer recognizer;
        EXPECT_EQ(recognizer.handle(input), std::nullopt);
        EXPECT_EQ(recognizer, FnGestureRecognizer());
    }
}

TEST(FnGestureRecognizerTest, CancelledPressLeavesNoTraceForTheNext)
{
    FnGestureRecognizer recognizer;
    recognizer.handle(Input::triggerDown(1));
    recognizer.handle(Input::space());
    recognizer.handle(Input::otherKey());
    recognizer.handle(Input::triggerUp(2));
    recognizer.handle(Input::triggerDown(3));

    EXPECT_EQ(recognizer.downAt, 3u);
    EXPECT_FALSE(recognizer.cancelled);
    EXPECT_FALSE(recognizer.spacePressed);
}

TEST(FnGestureRecognizerTest, ChordNames)
{
    EXPECT_EQ(chordName(Chord::dictate), u"dictate");
    EXPECT_EQ(chordName(Chord::edit), u"edit");
    EXPECT_EQ(chordName(Chord::ask), u"ask");
}

} // namespace
} // namespace ondrila
