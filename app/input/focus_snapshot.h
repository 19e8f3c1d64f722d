#pragma once

#include "platform/accessibility/accessibility_access.h"

#include <QRect>
#include <QString>

#include <optional>

namespace ondrila {

// One moment of focus: the application, its focused element and that element's selection.
// Rectangles are in logical screen coordinates (origin top-left of the virtual desktop), the
// space of Qt's windows. Ranges count in the element's own unit.
struct FocusSnapshot {
    qint64 pid = 0;
    // The window that had the focus and the X client that made it, as the window system names
    // them; none for the program's own windows.
    quint32 window = 0;
    std::optional<quint32> client;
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
    // Whether the focus is still where this moment saw it: the same window of the same X client
    // and process. Over `ssh -X` every program reads as one process; the client tells them apart.
    bool isFocusedIn(const std::optional<FocusedApplication>& now) const
    {
        return now && now->pid == pid && now->client == client && now->window == window;
    }
};

} // namespace ondrila
