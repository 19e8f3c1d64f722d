#include "app/input/paste_fetch.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

TEST(PasteFetchTest, OnlyTheTargetsReadOfTheTextIsItsFetchAndOnlyItsOwnReadsAreTheTargets)
{
    constexpr qint64 target = 100;
    constexpr qint64 manager = 200;
    const QString text = Clipboard::textFormat;
    const QString hint = Clipboard::passwordManagerHint;
    const QString marker = Clipboard::transientMarkers.front();
    const QString formats = Clipboard::formatList;

    struct Row {
        const char* name;
        ClipboardRead read;
        std::optional<qint64> targetPid;
        bool fetch;
        bool targetRead;
    };
    const std::vector<Row> rows = {
        {"the target reads the text", {text, target}, target, true, true},
        {"the target reads the hint", {hint, target}, target, false, true},
        {"the target asks for the formats", {formats, target}, target, false, true},
        {"a manager reads the text", {text, manager}, target, false, false},
        {"a manager reads the hint", {hint, manager}, target, false, false},
        {"a manager reads a marker", {marker, manager}, target, false, false},
        {"a manager asks for the formats", {formats, manager}, target, false, false},
        {"someone unknown reads the text", {text, std::nullopt}, target, false, false},
        {"someone unknown reads the hint", {hint, std::nullopt}, target, false, false},
        {"someone unknown asks for the formats", {formats, std::nullopt}, target, false, false},
        {"someone unknown reads the text for an unknown target", {text, std::nullopt}, std::nullopt, true, true},
        {"the text read for an unknown target", {text, manager}, std::nullopt, true, true},
        {"the hint read for an unknown target", {hint, manager}, std::nullopt, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(isTargetFetch(row.read, row.targetPid), row.fetch);
        EXPECT_EQ(isTargetRead(row.read, row.targetPid), row.targetRead);
    }
}

} // namespace
} // namespace ondrila
