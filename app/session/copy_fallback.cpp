#include "app/session/copy_fallback.h"

#include "app/input/insertion_rules.h"
#include "app/input/pasteboard.h"
#include "platform/pasteboard/primary_selection.h"

namespace ondrila {

namespace {

std::optional<QString> unlessBlank(std::optional<QString> text)
{
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    return text;
}

} // namespace

CopyFallback::CopyFallback(Services services)
    : m_services(std::move(services))
{
}

QCoro::Task<std::optional<QString>> CopyFallback::selectedText(FocusSnapshot snapshot)
{
    if (snapshot.isSecure || snapshot.pid == m_services.ownPid)
        co_return std::nullopt;
    const std::optional<FocusedApplication> focused = co_await m_services.focusedApplication();
    if (!snapshot.isFocusedIn(focused))
        co_return std::nullopt; // the user moved on to another window
    std::optional<QString> primary
        = unlessBlank(co_await m_services.primary.text(snapshot.pid, snapshot.client, limit));
    if (primary)
        co_return primary;
    const ShortcutStyle style = InsertionRules::shortcutStyle(snapshot.isTerminal, snapshot.bundleID);
    std::optional<QString> copied = co_await m_services.pasteboard.copySelection(limit, style);
    co_return unlessBlank(std::move(copied));
}

} // namespace ondrila
