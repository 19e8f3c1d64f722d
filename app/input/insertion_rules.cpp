#include "app/input/insertion_rules.h"

#include "app/input/application_lists.h"

namespace ondrila {

PasteRestore InsertionRules::restoreFor(const std::optional<QString>& bundleID)
{
    const bool webView = ApplicationLists::isWebViewApp(bundleID);
    const bool slow = webView || ApplicationLists::isRemoteViewer(bundleID);
    return {slow ? slowRestoreDelay : restoreDelay, webView || ApplicationLists::isChromiumBrowser(bundleID) ? 2 : 1};
}

WriteRoute InsertionRules::route(const FocusSnapshot& target, qint64 ownPid,
                                 const std::optional<FocusedApplication>& focusedNow, const QSet<QString>& pasteOnly)
{
    if (target.isSecure)
        return WriteRoute::refuse;
    if (target.pid == ownPid)
        return WriteRoute::ownWindow;
    if (!target.isFocusedIn(focusedNow))
        return WriteRoute::clipboardOnly;
    const std::optional<QString>& id = target.bundleID;
    if (ApplicationLists::isChromiumBrowser(id) || ApplicationLists::isWebViewApp(id) || target.isTerminal
        || ApplicationLists::isTerminal(id) || !target.element || (id && pasteOnly.contains(*id)))
        return WriteRoute::paste;
    return WriteRoute::accessibility;
}

ShortcutStyle InsertionRules::shortcutStyle(bool isTerminal, const std::optional<QString>& appId)
{
    if (!isTerminal)
        return ShortcutStyle::standard;
    return ApplicationLists::pastesSelection(appId) ? ShortcutStyle::selectionTerminal : ShortcutStyle::terminal;
}

AccessibilityWriteVerdict InsertionRules::judge(const AccessibilityWriteEvidence& evidence)
{
    if (!evidence.settled)
        return {true, std::nullopt};
    const qint64 n = evidence.length;
    if (evidence.before) {
        const TextRange written {evidence.before->location, n};
        if (evidence.readBackMatches)
            return {true, written};
        if (evidence.after && evidence.after->length == 0 && n >= 1 && evidence.after->location == written.end())
            return {true, written};
    }
    if (!evidence.countBefore)
        return {true, std::nullopt};
    const qint64 replaced = evidence.before ? evidence.before->length : 0;
    if (!evidence.countAfter || replaced == n)
        return {true, std::nullopt};
    const qint64 before = *evidence.countBefore;
    const qint64 after = *evidence.countAfter;
    if (after == before - replaced + n) {
        if (evidence.before)
            return {true, TextRange {evidence.before->location, n}};
        return {true, std::nullopt};
    }
    if (after == before)
        return {false, std::nullopt};
    return {true, std::nullopt};
}

std::optional<QString> InsertionRules::characterBefore(const std::optional<TextRange>& selectionNow,
                                                      const std::optional<QString>& readNow, const FocusSnapshot& target)
{
    if (readNow)
        return readNow;
    const std::optional<TextRange>& seen = target.selectedRange;
    if (selectionNow && selectionNow != seen)
        return std::nullopt; // the caret moved since the key-down
    if (!seen || seen->length != 0 || seen->location < 1)
        return std::nullopt;
    return target.characterBefore;
}

} // namespace ondrila
