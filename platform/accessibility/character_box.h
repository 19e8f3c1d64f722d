#pragma once

#include <QRect>

namespace ondrila {

// The boxes of text an application tells. KDE's text editor (KTextEditor 5, in Kate and KWrite)
// tells where each character starts on its line and how wide it is, but gives it no height.
struct CharacterBox {
    // A character's box of no height, as tall as a line of a monospaced editor font about twice as
    // tall as its characters are wide; any other box as it is.
    static QRect withHeight(const QRect& character);
    // A range's box of no height, as tall as its last character's (on its first line); any other
    // box as it is.
    static QRect withHeightOf(const QRect& range, const QRect& lastCharacter);
};

} // namespace ondrila
