#pragma once

#include "core/api/action_kind.h"

#include <QString>

namespace ondrila {

// The fixed words of the History page and of the entry captions.
struct HistoryTexts {
    static QString title(); // "History"
    static QString settings(); // "History settings"
    static QString settingsTooltip(); // "History settings: how long it keeps things, Delete All"
    static QString signedOutTitle(); // "Sign in to see History"
    static QString signedOutDescription(); // "History is kept with your account."
    static QString errorTitle(); // "Couldn't load History"
    static QString tryAgain(); // "Try Again"
    static QString emptyTitle(); // "Nothing here yet"
    static QString emptyDescription();
    static QString offTitle(); // "History is off"
    static QString offDescription(); // "Ondrila isn't keeping what it writes."
    static QString changeInSettings(); // "Change in Settings"
    static QString loading(); // "Loading"
    static QString kindLabel(ActionKind kind); // "Dictation", "Edit", "Ask"
    static QString captionSeparator(); // " · "
};

} // namespace ondrila
