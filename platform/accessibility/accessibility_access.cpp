#include "platform/accessibility/accessibility_access.h"

namespace ondrila {

std::optional<QString> characterBeforeCaret(AccessibilityAccess& access, const AccessibleElement& element,
                                            std::optional<TextRange> selection)
{
    if (!selection || selection->length != 0 || selection->location < 1)
        return std::nullopt;
    return access.characterBefore(element, selection->location);
}

std::optional<QString> AccessibilityAccess::characterBefore(const AccessibleElement& element, qint64 offset)
{
    return text(element, TextRange {offset - 1, 1});
}

WriteContext AccessibilityAccess::writeContext(const AccessibleElement& element, bool withCharacterBefore,
                                               std::optional<qint64>)
{
    WriteContext context;
    context.role = role(element);
    if (context.role == ElementRole::password)
        return context;
    context.selection = selection(element);
    context.characterCount = characterCount(element);
    if (withCharacterBefore)
        context.characterBefore = characterBeforeCaret(*this, element, context.selection);
    return context;
}

} // namespace ondrila
