#include "platform/accessibility/character_box.h"

#include <algorithm>
#include <cstdlib>

namespace ondrila {

std::optional<int> CharacterBox::lineHeight(int top, std::initializer_list<std::optional<int>> otherTops)
{
    std::optional<int> least;
    for (const std::optional<int>& other : otherTops) {
        const int distance = other ? std::abs(*other - top) : 0;
        if (distance > 0 && (!least || distance < *least))
            least = distance;
    }
    return least;
}

std::optional<QRect> CharacterBox::withLineHeight(const QRect& character, std::optional<int> lineHeight)
{
    if (!lacksHeight(character))
        return character;
    // A place of no size is one the editor gives a line it does not show.
    if (character.width() == 0 && character.height() == 0)
        return std::nullopt;
    const int width = std::max(character.width(), 0);
    if (lineHeight)
        return QRect(character.x(), character.y(), width, *lineHeight);
    if (width == 0)
        return std::nullopt;
    return QRect(character.x(), character.y(), width, 2 * width);
}

QRect CharacterBox::withHeightOf(const QRect& range, const QRect& lastCharacter)
{
    if (range.height() != 0 || range.width() <= 0)
        return range;
    return QRect(range.x(), range.y(), range.width(), lastCharacter.height());
}

} // namespace ondrila
