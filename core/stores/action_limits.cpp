#include "core/stores/action_limits.h"

#include "core/api/api_error.h"
#include "core/stores/text_units.h"

namespace ondrila::ActionLimits {

void validateSelection(const QString& text)
{
    if (text.trimmed().isEmpty())
        throw APIError::badRequest(QStringLiteral("Select some text first."));
    if (text.size() > maxSelectionUTF16)
        throw APIError::badRequest(QStringLiteral("That selection is too long. Keep it under 20,000 characters."));
}

QString validateInstruction(const QString& text)
{
    QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        throw APIError::badRequest(QStringLiteral("Tell Ondrila what to do."));
    if (trimmed.size() > maxInstructionUTF16)
        throw APIError::badRequest(QStringLiteral("That instruction is too long."));
    return trimmed;
}

QString prefix(const QString& text, qsizetype maxUTF16)
{
    return textUnits::utf16Prefix(text, maxUTF16);
}

} // namespace ondrila::ActionLimits
