#include "app/onboarding/practice_rules.h"

#include "app/onboarding/practice_texts.h"

namespace ondrila {

bool PracticeRules::dictateDone(const std::set<Chord>& pressed, const QString& reply)
{
    return pressed.contains(Chord::dictate) && !reply.isEmpty();
}

bool PracticeRules::editFixed(const std::set<Chord>& pressed, const QString& note)
{
    return pressed.contains(Chord::edit) && !note.isEmpty() && note != PracticeTexts::note();
}

bool PracticeRules::editDone(const std::set<Chord>& pressed, const QString& note, int presentation, int startPresentation)
{
    return pressed.contains(Chord::edit) && (editFixed(pressed, note) || presentation > startPresentation);
}

bool PracticeRules::askDone(const std::set<Chord>& pressed, int presentation, int startPresentation)
{
    return pressed.contains(Chord::ask) && presentation > startPresentation;
}

} // namespace ondrila
