#pragma once

#include "ui/hud/hud_state.h"

#include <QString>
#include <QStringList>

namespace ondrila {

// The HUD's own texts that depend on its state.
struct HUDTexts {
    HUDTexts() = delete;

    // What assistive technologies read for the processing capsule: "Transcribing, in
    // progress"; the thinking label (or "Thinking") followed by ", in progress"; "Done".
    // Empty in the other states.
    static QString processingDescription(const HUDState& state);
    // The listening row: the mode's title, or "Dictating" when it has none.
    static QString listeningDescription(const HUDMode& mode);
    // "Stop and insert" for Dictate, "Stop and ask" for the other modes.
    static QString finishLabel(const HUDMode& mode);
    // "Or press " and the keys joined with " + "; empty without keys.
    static QString finishHint(const QStringList& finishKeys);
    // "1 second left", else "<n> seconds left".
    static QString countdown(int seconds);
};

} // namespace ondrila
