#pragma once

#include <QString>

// The limits the server enforces on what the program sends, checked before a request goes out.
// The checks fail with APIError::badRequest carrying the text the user sees.
namespace ondrila::ActionLimits {

inline constexpr qsizetype maxSelectionUTF16 = 20000;       // an Edit's selection, an Ask's context
inline constexpr qsizetype maxInstructionUTF16 = 500;       // an Edit's instruction, a custom action's
inline constexpr qsizetype maxActionNameLength = 40;        // characters
inline constexpr qsizetype maxQuestionUTF16 = 2000;
inline constexpr qsizetype maxVocabularyWords = 100;
inline constexpr qsizetype maxVocabularyWordUTF16 = 60;
inline constexpr qsizetype maxCustomInstructionUTF16 = 500; // trimmed
inline constexpr qsizetype maxHistoryOutputLength = 20000;  // characters
inline constexpr qsizetype maxLanguageCodeUTF16 = 16;

// Throws when the selection is blank or, untrimmed, longer than maxSelectionUTF16.
void validateSelection(const QString& text);
// The trimmed instruction; throws when it is empty or longer than maxInstructionUTF16.
QString validateInstruction(const QString& text);
// The text cut to at most `maxUTF16` code units without splitting a character.
QString prefix(const QString& text, qsizetype maxUTF16);

} // namespace ondrila::ActionLimits
