#include "app/pages/history_texts.h"

namespace ondrila {

QString HistoryTexts::title() { return QStringLiteral("History"); }
QString HistoryTexts::settings() { return QStringLiteral("History settings"); }
QString HistoryTexts::settingsTooltip() { return QStringLiteral("History settings: how long it keeps things, Delete All"); }
QString HistoryTexts::signedOutTitle() { return QStringLiteral("Sign in to see History"); }
QString HistoryTexts::signedOutDescription() { return QStringLiteral("History is kept with your account."); }
QString HistoryTexts::errorTitle() { return QStringLiteral("Couldn't load History"); }
QString HistoryTexts::tryAgain() { return QStringLiteral("Try Again"); }
QString HistoryTexts::emptyTitle() { return QStringLiteral("Nothing here yet"); }

QString HistoryTexts::emptyDescription()
{
    return QStringLiteral("What you dictate, edit and ask shows up here. Only the result is kept, never your audio.");
}

QString HistoryTexts::offTitle() { return QStringLiteral("History is off"); }
QString HistoryTexts::offDescription() { return QStringLiteral("Ondrila isn't keeping what it writes."); }
QString HistoryTexts::changeInSettings() { return QStringLiteral("Change in Settings"); }
QString HistoryTexts::loading() { return QStringLiteral("Loading"); }

QString HistoryTexts::kindLabel(ActionKind kind)
{
    switch (kind) {
    case ActionKind::dictate: return QStringLiteral("Dictation");
    case ActionKind::edit: return QStringLiteral("Edit");
    case ActionKind::ask: return QStringLiteral("Ask");
    }
    return {};
}

QString HistoryTexts::captionSeparator() { return QStringLiteral(" \u00B7 "); }

} // namespace ondrila
