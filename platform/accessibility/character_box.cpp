#include "platform/accessibility/character_box.h"

namespace ondrila {

QRect CharacterBox::withHeight(const QRect& character)
{
    if (character.height() != 0 || character.width() <= 0)
        return character;
    return QRect(character.x(), character.y(), character.width(), 2 * character.width());
}

QRect CharacterBox::withHeightOf(const QRect& range, const QRect& lastCharacter)
{
    if (range.height() != 0 || range.width() <= 0)
        return range;
    return QRect(range.x(), range.y(), range.width(), lastCharacter.height());
}

} // namespace ondrila
