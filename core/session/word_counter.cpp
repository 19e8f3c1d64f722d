#include "core/session/word_counter.h"

#include <QList>
#include <QTextBoundaryFinder>

#include <limits>

namespace ondrila {
namespace {

bool holdsLetterOrNumber(QStringView segment)
{
    for (const uint codePoint : segment.toUcs4()) {
        if (QChar::isLetterOrNumber(char32_t(codePoint)))
            return true;
    }
    return false;
}

// The number of words, counting no further than limit.
int countWords(const QString& text, int limit)
{
    if (text.isEmpty() || limit <= 0)
        return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    int words = 0;
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end != -1 && words < limit; end = finder.toNextBoundary()) {
        if (holdsLetterOrNumber(QStringView(text).sliced(start, end - start)))
            ++words;
        start = end;
    }
    return words;
}

} // namespace

int WordCounter::count(const QString& text)
{
    return countWords(text, std::numeric_limits<int>::max());
}

bool WordCounter::atLeast(int n, const QString& text)
{
    return n <= 0 || countWords(text, n) >= n;
}

} // namespace ondrila
