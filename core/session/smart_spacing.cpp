#include "core/session/smart_spacing.h"

#include <QList>
#include <QTextBoundaryFinder>

#include <array>

namespace ondrila {
namespace {

constexpr std::array<char16_t, 11> openingCharacters {
    u'(', u'[', u'{', u'\u201C', u'\u2018', u'"', u'\'', u'/', u'-', u'\u2013', u'\u2014'};

constexpr std::array<char16_t, 13> closingCharacters {
    u'.', u',', u';', u':', u'!', u'?', u')', u']', u'}', u'\u201D', u'\u2019', u'%', u'\u2026'};

// The first grapheme cluster of a non-empty text.
QStringView firstCharacter(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    const qsizetype end = finder.toNextBoundary();
    return QStringView(text).first(end > 0 ? end : text.size());
}

char32_t firstScalar(QStringView character)
{
    return character.toUcs4().first();
}

// A whole character equal to one of the set.
template <std::size_t N>
bool isOneOf(QStringView character, const std::array<char16_t, N>& set)
{
    if (character.size() != 1)
        return false;
    for (const char16_t c : set) {
        if (character.front() == c)
            return true;
    }
    return false;
}

bool isWhiteSpace(QStringView character)
{
    return QChar::isSpace(firstScalar(character));
}

bool isCJK(QStringView character)
{
    const char32_t c = firstScalar(character);
    return (c >= 0x3000 && c <= 0x303F) // symbols and punctuation
        || (c >= 0x3040 && c <= 0x30FF) // Hiragana, Katakana
        || (c >= 0x3400 && c <= 0x4DBF) // extension A
        || (c >= 0x4E00 && c <= 0x9FFF) // unified ideographs
        || (c >= 0xF900 && c <= 0xFAFF) // compatibility ideographs
        || (c >= 0xFF00 && c <= 0xFFEF); // halfwidth and fullwidth forms
}

} // namespace

QString SmartSpacing::apply(const QString& text, std::optional<QString> before)
{
    if (!before || before->isEmpty() || text.isEmpty())
        return text;
    const QStringView previous(*before);
    const QStringView first = firstCharacter(text);
    if (isWhiteSpace(previous) || isOneOf(previous, openingCharacters))
        return text;
    if (isOneOf(first, closingCharacters) || isWhiteSpace(first))
        return text;
    if (isCJK(previous) || isCJK(first))
        return text;
    return u' ' + text;
}

} // namespace ondrila
