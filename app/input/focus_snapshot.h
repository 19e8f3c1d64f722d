#pragma once

#include "platform/accessibility/accessible_element.h"

#include <QRect>
#include <QString>

#include <optional>

namespace ondrila {

// One moment of focus: the application, its focused element and that element's selection.
// Rectangles are in logical screen coordinates (origin top-left of the virtual desktop), the
// space of Qt's windows. Ranges count in the element's own unit.
struct FocusSnapshot {
    qint64 pid = 0;
    // The desktop application id (the GTK application id or WM_CLASS), for the per-application
    // lists and the user's list of disabled applications.
    std::optional<QString> bundleID;
    std::optional<QString> appName;
    // Absent when none could be read, and always for the program's own windows.
    std::optional<AccessibleElement> element;
    // A password field: nothing of its text is read or written.
    bool isSecure = false;
    // A terminal emulator, by its role or its application id.
    bool isTerminal = false;
    std::optional<QString> selectedText;
    std::optional<TextRange> selectedRange;
    // The character before the caret, when nothing is selected and there is one.
    std::optional<QString> characterBefore;
    std::optional<QRect> selectionBounds; // only for a selection of at least one character
    std::optional<QRect> caretBounds;
    std::optional<QRect> elementFrame;

    // The selection holds more than white space.
    bool hasSelection() const { return selectedText && !selectedText->trimmed().isEmpty(); }
};

} // namespace ondrila
