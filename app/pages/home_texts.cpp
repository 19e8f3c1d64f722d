#include "app/pages/home_texts.h"

namespace ondrila {

QString HomeTexts::goodMorning() { return QStringLiteral("Good morning"); }
QString HomeTexts::goodAfternoon() { return QStringLiteral("Good afternoon"); }
QString HomeTexts::goodEvening() { return QStringLiteral("Good evening"); }

QString HomeTexts::pressToTalk(const QStringList& keys)
{
    return QStringLiteral("Press ") + keys.join(QStringLiteral(" + ")) + QStringLiteral(" to talk.");
}

QString HomeTexts::cardTitle(ActionKind kind)
{
    switch (kind) {
    case ActionKind::dictate: return QStringLiteral("Dictate");
    case ActionKind::edit: return QStringLiteral("Edit");
    case ActionKind::ask: return QStringLiteral("Ask");
    }
    return {};
}

QString HomeTexts::cardBlurb(ActionKind kind)
{
    switch (kind) {
    case ActionKind::dictate: return QStringLiteral("Press, talk, press again. Clean text lands at your cursor.");
    case ActionKind::edit: return QStringLiteral("Select text, then fix, rewrite or translate it in one click.");
    case ActionKind::ask: return QStringLiteral("Ask out loud, about your selection or anything at all.");
    }
    return {};
}

QString HomeTexts::allTime() { return QStringLiteral("All time"); }
QString HomeTexts::minutesUnit() { return QStringLiteral("min"); }
QString HomeTexts::wordsUnit() { return QStringLiteral("words"); }
QString HomeTexts::wordsPerMinuteUnit() { return QStringLiteral("WPM"); }
QString HomeTexts::minutesSavedUnit() { return QStringLiteral("min saved"); }
QString HomeTexts::recent() { return QStringLiteral("Recent"); }
QString HomeTexts::seeAll() { return QStringLiteral("See all"); }

} // namespace ondrila
