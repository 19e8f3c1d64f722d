#pragma once

#include <QRect>

#include <initializer_list>
#include <optional>

namespace ondrila {

// The boxes of text an application tells. KDE's text editor (KTextEditor 5, in Kate and KWrite)
// tells where each character starts on its line and how wide it is, but gives it no height, and
// the end of a line (an empty line's too) a place with a negative size.
struct CharacterBox {
    // Whether the box lacks a height, which the line's height then gives.
    static bool lacksHeight(const QRect& character) { return character.height() <= 0; }
    // The height of the line whose box's top is `top`: the least distance from it to the tops of
    // the other lines' boxes the application gave (the lines before and after it, and the start of
    // its own where the editor wraps it into rows). None without another line.
    static std::optional<int> lineHeight(int top, std::initializer_list<std::optional<int>> otherTops);
    // A box without height as tall as its line: at its place, as wide as the character (none for a
    // line's end); none for a place of no size, which the editor gives a line it does not show. Without the line's height, a character's is guessed as a monospaced editor
    // font's, about twice as tall as its characters are wide; a line's end then has none.
    static std::optional<QRect> withLineHeight(const QRect& character, std::optional<int> lineHeight);
    // A range's box of no height, as tall as its last character's (on its first line); any other
    // box as it is.
    static QRect withHeightOf(const QRect& range, const QRect& lastCharacter);
};

} // namespace ondrila
