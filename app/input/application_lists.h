#pragma once

#include <QString>

#include <optional>

namespace ondrila {

// Applications that need special treatment when text goes in, by desktop application id (the
// GTK application id, or the class of the window's WM_CLASS). Ids are compared without regard to
// case: the same program's WM_CLASS is capitalised differently across versions.
struct ApplicationLists {
    ApplicationLists() = delete;

    // Chromium-based browsers: their accessibility writes are unreliable, so they get pasted into.
    static bool isChromiumBrowser(const std::optional<QString>& appId);
    // Desktop programs built on web views: pasted into, and slower to read a pasted text.
    static bool isWebViewApp(const std::optional<QString>& appId);
    // Terminal emulators: pasted into with Ctrl+Shift+V, never sent a blind undo.
    static bool isTerminal(const std::optional<QString>& appId);
    // Terminals that bind no Ctrl+Shift+V: they paste the PRIMARY selection with Shift+Insert.
    static bool pastesSelection(const std::optional<QString>& appId);
    // Remote-desktop and virtual-machine viewers, which pass a paste on to another machine.
    static bool isRemoteViewer(const std::optional<QString>& appId);
};

} // namespace ondrila
