#include "app/shell/status_line.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

StatusInputs ready()
{
    return StatusInputs {.isPaused = false, .notConfigured = false, .isSignedIn = true, .microphoneGranted = true,
                         .accessibility = true, .secureInputActive = false, .hotkeysRunning = true,
                         .dictateLabels = {QStringLiteral("Right Ctrl")}, .unavailableShortcuts = {}};
}

TEST(StatusLineTest, FirstMatchingLineWinsWithItsSymbol)
{
    struct Row {
        const char* name;
        std::function<void(StatusInputs&)> change;
        QString text;
        std::optional<QString> symbol;
    };
    const QString attention = QStringLiteral("exclamationmark.circle");
    const std::vector<Row> rows {
        {"paused beats signed out", [](StatusInputs& s) { s.isPaused = true; s.isSignedIn = false; s.notConfigured = true; },
         QStringLiteral("Paused"), QStringLiteral("pause.circle")},
        {"not configured", [](StatusInputs& s) { s.notConfigured = true; s.isSignedIn = false; },
         QStringLiteral("Not set up. See the build configuration (cmake/BuildConfig.cmake)"), attention},
        {"signed out", [](StatusInputs& s) { s.isSignedIn = false; s.hotkeysRunning = false; },
         QStringLiteral("Signed out"), attention},
        {"account still being read is not signed out", [](StatusInputs& s) { s.isSignedIn = false; s.accountRestoring = true; },
         QStringLiteral("Ready. Press Right Ctrl to dictate"), std::nullopt},
        {"account being read, microphone missing",
         [](StatusInputs& s) { s.isSignedIn = false; s.accountRestoring = true; s.microphoneGranted = false; },
         QStringLiteral("Needs permissions"), attention},
        {"microphone missing", [](StatusInputs& s) { s.microphoneGranted = false; },
         QStringLiteral("Needs permissions"), attention},
        {"accessibility off", [](StatusInputs& s) { s.accessibility = false; s.secureInputActive = true; },
         QStringLiteral("Needs permissions"), attention},
        {"secure input", [](StatusInputs& s) { s.secureInputActive = true; s.hotkeysRunning = false; },
         QStringLiteral("Hotkeys paused by Secure Input"), std::nullopt},
        {"tap down beats a key the layout lacks",
         [](StatusInputs& s) { s.hotkeysRunning = false; s.unavailableShortcuts = {QStringLiteral("Dictate")}; },
         QStringLiteral("Hotkeys not running"), std::nullopt},
        {"a shortcut's key not in the layout", [](StatusInputs& s) { s.unavailableShortcuts = {QStringLiteral("Edit")}; },
         QStringLiteral("Not in this keyboard layout: Edit"), std::nullopt},
        {"shortcuts' keys not in the layout",
         [](StatusInputs& s) { s.unavailableShortcuts = {QStringLiteral("Dictate"), QStringLiteral("Ask")}; },
         QStringLiteral("Not in this keyboard layout: Dictate, Ask"), std::nullopt},
        {"paused beats a key the layout lacks", [](StatusInputs& s) { s.isPaused = true; s.unavailableShortcuts = {QStringLiteral("Dictate")}; },
         QStringLiteral("Paused"), QStringLiteral("pause.circle")},
        {"ready", [](StatusInputs&) {}, QStringLiteral("Ready. Press Right Ctrl to dictate"), std::nullopt},
        {"chord labels joined", [](StatusInputs& s) { s.dictateLabels = {QStringLiteral("Right Ctrl"), QStringLiteral("⇧ Shift")}; },
         QStringLiteral("Ready. Press Right Ctrl + ⇧ Shift to dictate"), std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StatusInputs inputs = ready();
        row.change(inputs);
        EXPECT_EQ(statusText(inputs), row.text);
        EXPECT_EQ(statusSymbol(inputs), row.symbol);
    }
}

} // namespace
} // namespace ondrila
