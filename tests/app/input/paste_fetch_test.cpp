#include "app/input/paste_fetch.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

TEST(PasteFetchTest, OnlyTheTargetsReadOfTheTextIsItsFetch)
{
    constexpr qint64 target = 100;
    constexpr qint64 manager = 200;
    const QString text = Clipboard::textFormat;
    const QString hint = Clipboard::passwordManagerHint;
    const QString marker = Clipboard::transientMarkers.front();

    struct Row {
        const char* name;
        ClipboardRead read;
        std::optional<qint64> targetPid;
        bool fetch;
    };
    const std::vector<Row> rows = {
        {"the target reads the text", {text, target}, target, true},
        {"the target reads the hint", {hint, target}, target, false},
        {"a manager reads the text", {text, manager}, target, false},
        {"a manager reads the hint", {hint, manager}, target, false},
        {"a manager reads a marker", {marker, manager}, target, false},
        {"someone unknown reads the text", {text, std::nullopt}, target, true},
        {"someone unknown reads the hint", {hint, std::nullopt}, target, false},
        {"someone unknown reads a marker", {marker, std::nullopt}, target, false},
        {"the text read for an unknown target", {text, manager}, std::nullopt, true},
        {"the hint read for an unknown target", {hint, manager}, std::nullopt, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(isTargetFetch(row.read, row.targetPid), row.fetch);
    }
}

} // namespace
} // namespace ondrila
