#pragma once

#include "app/pages/dictation_view.h"
#include "app/shell/app_settings.h"
#include "core/stores/dictation_store.h"
#include "platform/keys/fake/fake_keyboard_layouts.h"
#include "tests/support/fake_ondrila_api.h"
#include "tests/support/temp_settings.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace ondrila::test {

// The preferences the server answers with: the styles "default", "verbatim", "formal" (each
// with an example) and "custom".
inline DictationPreferences dictationPreferences(QStringList vocabulary, QString style = QStringLiteral("default"),
                                                 std::optional<QString> instruction = std::nullopt)
{
    const auto style_ = [](const char* id, const char* name, const char* description,
                           std::optional<QString> example) {
        return DictationStyle {QString::fromUtf8(id), QString::fromUtf8(name), QString::fromUtf8(description),
                               std::move(example)};
    };
    return {.settings = {.vocabulary = std::move(vocabulary), .style = std::move(style),
                         .customInstruction = std::move(instruction)},
            .styles = {style_("default", "Default", "Clean sentences, your words.",
                              QStringLiteral("Let's meet on Tuesday at ten.")),
                       style_("verbatim", "Verbatim", "Exactly what you said, fillers included.",
                              QStringLiteral("Um, so, let's meet on, uh, Tuesday at ten.")),
                       style_("formal", "Formal", "Complete sentences in a formal tone.",
                              QStringLiteral("Shall we meet on Tuesday at ten o'clock?")),
                       style_("custom", "Custom", "Follows your own instruction.", std::nullopt)},
            .exampleSaid = QStringLiteral("Um, so, let's meet on, uh, Tuesday at ten.")};
}

// The Dictation page on a fake account server, with preferences of its own.
struct DictationPage {
    TempSettings defaults;
    FakeKeyboardLayouts layouts;
    AppSettings settings {defaults.store(), layouts};
    std::shared_ptr<FakeOndrilaAPI> api = std::make_shared<FakeOndrilaAPI>();
    DictationStore store {api};
    bool signedIn = true;
    std::unique_ptr<DictationView> view;

    DictationView& open()
    {
        view = std::make_unique<DictationView>(
            DictationView::Services {store, settings, [this] { return signedIn; }});
        view->resize(760, 1000);
        view->show();
        return *view;
    }

    // Opens the page and waits for its first load to end.
    DictationView& openLoaded(const DictationPreferences& answer)
    {
        api->answers.dictation = answer;
        open();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !view->isLoadRunning(); }));
        return *view;
    }
};

} // namespace ondrila::test
