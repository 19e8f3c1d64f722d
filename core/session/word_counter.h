#pragma once

#include <QString>

namespace ondrila {

// Counts words at Unicode word boundaries: each segment holding a letter or a digit is a word.
struct WordCounter {
    WordCounter() = delete;

    static int count(const QString& text);
    // Whether the text has at least n words; stops as soon as it has found n. True for n <= 0.
    static bool atLeast(int n, const QString& text);
};

} // namespace ondrila
