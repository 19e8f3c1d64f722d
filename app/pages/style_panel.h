#pragma once

#include "core/api/dictation_settings.h"

#include <QList>
#include <QString>

#include <optional>

namespace ondrila {

// What the Style card shows under its grid and how its instruction panel reads, decided from the
// store's settings and styles, whether the user is writing a new custom instruction, and the
// editor's text.
struct StylePanel {
    enum class Below { nothing, example, instruction };

    QString shownStyle; // the selected card: "custom" while writing, else the saved style
    Below below = Below::nothing;
    QString example; // what the shown style writes, when `below` is example
    // The instruction panel.
    bool showsCancel = false;
    bool customSaved = false; // the confirm button reads "Save", else "Use This Instruction"
    bool confirmEnabled = false;
    qsizetype draftLength = 0; // trimmed, in UTF-16 code units
    bool draftTooLong = false;

    // The saved style, "default" while nothing is loaded.
    static QString savedStyle(const std::optional<DictationSettings>& settings);
    // The saved instruction, empty when there is none.
    static QString savedInstruction(const std::optional<DictationSettings>& settings);

    static StylePanel decide(const std::optional<DictationSettings>& settings, const QList<DictationStyle>& styles,
                             bool isWritingCustom, const QString& draft);

    friend bool operator==(const StylePanel&, const StylePanel&) = default;
};

} // namespace ondrila
