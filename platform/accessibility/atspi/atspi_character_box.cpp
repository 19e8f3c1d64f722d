#include "platform/accessibility/atspi/atspi_private.h"

#include "platform/accessibility/character_box.h"

namespace ondrila {

std::optional<QRect> AtspiAccessibility::Private::characterBox(AtspiAccessible* object, AtspiText* text, int offset,
                                                               GError** error)
{
    return place(object, Of::character, [&](AtspiCoordType coordinates) -> std::optional<QRect> {
        const std::optional<QRect> character
            = atspi::rectangle(atspi_text_get_character_extents(text, offset, coordinates, error));
        if (!character || *error || (character->x() < 0 && character->y() < 0))
            return std::nullopt;
        if (!CharacterBox::lacksHeight(*character) || coordinates != ATSPI_COORD_TYPE_SCREEN)
            return character;
        return CharacterBox::withLineHeight(*character, lineHeightAt(text, offset, character->y(), error));
    });
}

// The line's start and end, and the tops of the lines beside it: the end of the line before, the
// start of the line after (where the line's text ends with a line break), and the start of its own.
std::optional<int> AtspiAccessibility::Private::lineHeightAt(AtspiText* text, int offset, int top, GError** error)
{
    AtspiTextRange* line = atspi_text_get_text_at_offset(text, offset, ATSPI_TEXT_BOUNDARY_LINE_START, error);
    if (!line)
        return std::nullopt;
    const int start = line->start_offset;
    const int end = line->end_offset;
    const bool followed = line->content && g_str_has_suffix(line->content, "\n");
    g_boxed_free(ATSPI_TYPE_TEXT_RANGE, line);
    const auto topOf = [&](int at) -> std::optional<int> {
        if (*error)
            return std::nullopt;
        const std::optional<QRect> box
            = atspi::rectangle(atspi_text_get_character_extents(text, at, ATSPI_COORD_TYPE_SCREEN, error));
        if (!box || *error || (box->x() < 0 && box->y() < 0) || (box->width() == 0 && box->height() == 0))
            return std::nullopt;
        return box->y();
    };
    if (*error)
        return std::nullopt;
    return CharacterBox::lineHeight(top, {start > 0 ? topOf(start - 1) : std::nullopt,
                                          followed && end > offset ? topOf(end) : std::nullopt,
                                          start < offset ? topOf(start) : std::nullopt});
}

} // namespace ondrila
