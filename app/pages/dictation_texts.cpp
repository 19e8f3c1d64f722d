#include "app/pages/dictation_texts.h"

#include "core/stores/action_limits.h"
#include "core/stores/text_units.h"

namespace ondrila {

namespace {

// How many characters of a too-long word the message quotes.
constexpr qsizetype quotedCharacters = 24;

} // namespace

QString DictationTexts::title()
{
    return QStringLiteral("Dictation");
}

QString DictationTexts::subtitle()
{
    return QStringLiteral("How Ondrila writes down what you say. Your words and style follow your account to every device.");
}

QString DictationTexts::tryAgain()
{
    return QStringLiteral("Try Again");
}

QString DictationTexts::vocabulary()
{
    return QStringLiteral("Vocabulary");
}

QString DictationTexts::wordCount(qsizetype count)
{
    return QStringLiteral("%1 of %2").arg(count).arg(ActionLimits::maxVocabularyWords);
}

QString DictationTexts::vocabularyBlurb()
{
    return QStringLiteral("Names, brands and terms Ondrila should spell your way. Add only words it gets wrong; "
                          "common words make the list weaker.");
}

QString DictationTexts::addPlaceholder()
{
    return QStringLiteral("Add a word or name, or paste a list");
}

QString DictationTexts::add()
{
    return QStringLiteral("Add");
}

QString DictationTexts::tooLong(const QString& word)
{
    return QStringLiteral("\u201C%1\u2026\u201D is too long. Keep each word under %2 characters.")
        .arg(textUnits::characterPrefix(word, quotedCharacters))
        .arg(ActionLimits::maxVocabularyWordUTF16);
}

QString DictationTexts::alreadyPresent()
{
    return QStringLiteral("Already in your vocabulary.");
}

QString DictationTexts::style()
{
    return QStringLiteral("Style");
}

QString DictationTexts::styleBlurb()
{
    return QStringLiteral("How Ondrila tidies what you say before it lands at your cursor.");
}

QString DictationTexts::youSay()
{
    return QStringLiteral("You say");
}

QString DictationTexts::ondrilaWrites()
{
    return QStringLiteral("Ondrila writes");
}

QString DictationTexts::yourInstruction()
{
    return QStringLiteral("Your instruction");
}

QString DictationTexts::instructionCount(qsizetype length)
{
    return QStringLiteral("%1 / %2").arg(length).arg(ActionLimits::maxCustomInstructionUTF16);
}

QString DictationTexts::instructionPlaceholder()
{
    return QStringLiteral("Write in British English, and keep it friendly.");
}

QString DictationTexts::instructionHint()
{
    return QStringLiteral("Ondrila still removes filler and false starts first. Describe the result you want, not steps.");
}

QString DictationTexts::cancel()
{
    return QStringLiteral("Cancel");
}

QString DictationTexts::confirm(bool customSaved)
{
    return customSaved ? QStringLiteral("Save") : QStringLiteral("Use This Instruction");
}

QString DictationTexts::alertTitle()
{
    return QStringLiteral("Couldn't save your dictation settings");
}

} // namespace ondrila
