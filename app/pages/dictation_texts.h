#pragma once

#include <QString>

namespace ondrila {

// The Dictation page's own texts.
struct DictationTexts {
    // "Dictation"
    static QString title();
    // "How Ondrila writes down what you say. Your words and style follow your account to every device."
    static QString subtitle();
    // "Try Again"
    static QString tryAgain();

    // "Vocabulary"
    static QString vocabulary();
    // "12 of 100"
    static QString wordCount(qsizetype count);
    // "Names, brands and terms Ondrila should spell your way. Add only words it gets wrong; common
    // words make the list weaker."
    static QString vocabularyBlurb();
    // "Add a word or name, or paste a list"
    static QString addPlaceholder();
    // "Add"
    static QString add();
    // "“<the word's first 24 characters>…” is too long. Keep each word under 60 characters."
    static QString tooLong(const QString& word);
    // "Already in your vocabulary."
    static QString alreadyPresent();

    // "Style"
    static QString style();
    // "How Ondrila tidies what you say before it lands at your cursor."
    static QString styleBlurb();
    // "You say"
    static QString youSay();
    // "Ondrila writes"
    static QString ondrilaWrites();
    // "Your instruction"
    static QString yourInstruction();
    // "42 / 500"
    static QString instructionCount(qsizetype length);
    // "Write in British English, and keep it friendly."
    static QString instructionPlaceholder();
    // "Ondrila still removes filler and false starts first. Describe the result you want, not steps."
    static QString instructionHint();
    // "Cancel"
    static QString cancel();
    // "Save" while the custom style is saved, else "Use This Instruction"
    static QString confirm(bool customSaved);

    // "Couldn't save your dictation settings"
    static QString alertTitle();
};

} // namespace ondrila
