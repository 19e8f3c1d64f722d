#include "ui/hud/hud_capsule_style.h"

#include "ui/design/ondrila_color.h"
#include "ui/hud/hud_texts.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

HUDNotice noticeOfTone(HUDNotice::Tone tone)
{
    return {QStringLiteral("exclamationmark.triangle"), QStringLiteral("Microphone busy"), tone, std::nullopt};
}

TEST(HUDCapsuleStyleTest, FrameAndDecorationPerState)
{
    const auto amber = std::optional(OndrilaColor::amber);
    struct Row {
        const char* name;
        HUDState state;
        std::optional<QSize> fixedSize;
        int padding;
        std::optional<DynamicColor> tint;
        bool loadingLayer;
    };
    const std::vector<Row> rows {
        {"listening", HUDState::listening(HUDMode::dictate(), {}), QSize(140, 34), 6, std::nullopt, false},
        {"transcribing", HUDState::transcribing(HUDMode::edit()), QSize(130, 32), 6, std::nullopt, true},
        {"thinking", HUDState::thinking(HUDMode::ask(true)), QSize(130, 32), 6, std::nullopt, true},
        {"finished", HUDState::finished(HUDMode::dictate()), QSize(130, 32), 6, std::nullopt, true},
        {"done", HUDState::done(QStringLiteral("Inserted")), std::nullopt, 10, OndrilaColor::green, false},
        {"follow-up", HUDState::followUp({}), std::nullopt, 0, std::nullopt, false},
        {"info notice", HUDState::notice(noticeOfTone(HUDNotice::Tone::info)), std::nullopt, 10, std::nullopt, false},
        {"warning notice", HUDState::notice(noticeOfTone(HUDNotice::Tone::warning)), std::nullopt, 10, amber, false},
        {"error notice", HUDState::notice(noticeOfTone(HUDNotice::Tone::error)), std::nullopt, 10, amber, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const HUDCapsuleStyle style = HUDCapsuleStyle::forState(row.state);
        EXPECT_EQ(style.fixedSize, row.fixedSize);
        EXPECT_EQ(style.horizontalPadding, row.padding);
        EXPECT_EQ(style.tint, row.tint);
        EXPECT_EQ(style.hasLoadingLayer, row.loadingLayer);
        EXPECT_EQ(style.shadowOpacity, row.loadingLayer ? 0.14 : 0);
    }
}

TEST(HUDCapsuleStyleTest, LoadingLayerWorksWithTheModeSymbolAndFinishesOnACheckMark)
{
    const LoadingProgress running {std::chrono::steady_clock::time_point(std::chrono::hours(1)), std::nullopt};
    struct Row {
        const char* name;
        HUDState state;
        std::optional<HUDLoadingLayer> layer;
    };
    const std::vector<Row> rows {
        {"dictate transcribing", HUDState::transcribing(HUDMode::dictate()), HUDLoadingLayer {QStringLiteral("waveform"), running}},
        {"edit thinking", HUDState::thinking(HUDMode::edit()), HUDLoadingLayer {QStringLiteral("wand.and.sparkles"), running}},
        {"ask thinking", HUDState::thinking(HUDMode::ask(false)), HUDLoadingLayer {QStringLiteral("sparkles"), running}},
        {"finished", HUDState::finished(HUDMode::edit()), HUDLoadingLayer {QStringLiteral("checkmark"), LoadingProgress::idle()}},
        {"listening", HUDState::listening(HUDMode::dictate(), {}), std::nullopt},
        {"done", HUDState::done(QString()), std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(HUDLoadingLayer::forState(row.state, running), row.layer);
    }
}

TEST(HUDTextsTest, ProcessingDescriptions)
{
    struct Row {
        HUDState state;
        QString text;
    };
    const std::vector<Row> rows {
        {HUDState::transcribing(HUDMode::dictate()), QStringLiteral("Transcribing, in progress")},
        {HUDState::thinking(HUDMode::ask(false)), QStringLiteral("Thinking, in progress")},
        {HUDState::thinking(HUDMode::edit(), QStringLiteral("Rewriting")), QStringLiteral("Rewriting, in progress")},
        {HUDState::thinking(HUDMode::edit(), QString()), QStringLiteral(", in progress")},
        {HUDState::finished(HUDMode::dictate()), QStringLiteral("Done")},
        {HUDState::listening(HUDMode::dictate(), {}), QString()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text.toStdString());
        EXPECT_EQ(HUDTexts::processingDescription(row.state), row.text);
    }
}

TEST(HUDTextsTest, ListeningControlsAndCountdown)
{
    EXPECT_EQ(HUDTexts::finishLabel(HUDMode::dictate()), QStringLiteral("Stop and insert"));
    EXPECT_EQ(HUDTexts::finishLabel(HUDMode::edit()), QStringLiteral("Stop and ask"));
    EXPECT_EQ(HUDTexts::finishLabel(HUDMode::ask(true)), QStringLiteral("Stop and ask"));
    EXPECT_EQ(HUDTexts::listeningDescription(HUDMode::dictate()), QStringLiteral("Dictating"));
    EXPECT_EQ(HUDTexts::listeningDescription(HUDMode::edit()), QStringLiteral("Dictating"));
    EXPECT_EQ(HUDTexts::listeningDescription(HUDMode::ask(false)), QStringLiteral("Ask Ondrila"));
    EXPECT_EQ(HUDTexts::finishHint({QStringLiteral("Right Ctrl"), QStringLiteral("Space")}),
              QStringLiteral("Or press Right Ctrl + Space"));
    EXPECT_EQ(HUDTexts::finishHint({}), QString());
    EXPECT_EQ(HUDTexts::countdown(10), QStringLiteral("10 seconds left"));
    EXPECT_EQ(HUDTexts::countdown(1), QStringLiteral("1 second left"));
}

} // namespace
} // namespace ondrila
