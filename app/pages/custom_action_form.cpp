#include "app/pages/custom_action_form.h"

#include "app/pages/actions_texts.h"
#include "core/stores/action_limits.h"
#include "core/stores/text_units.h"

namespace ondrila {

QString CustomActionForm::limitName(const QString& name)
{
    if (textUnits::characterCount(name) <= ActionLimits::maxActionNameLength)
        return name;
    return textUnits::characterPrefix(name, ActionLimits::maxActionNameLength);
}

QString CustomActionForm::displayName() const
{
    const QString trimmed = name.trimmed();
    return trimmed.isEmpty() ? ActionsTexts::untitled() : trimmed;
}

bool CustomActionForm::isInstructionTooLong() const
{
    return instructionLength() > ActionLimits::maxInstructionUTF16;
}

bool CustomActionForm::canSave() const
{
    return !name.trimmed().isEmpty() && !instruction.trimmed().isEmpty() && !isInstructionTooLong();
}

const std::array<CustomActionExample, 6>& CustomActionExample::all()
{
    static const std::array<CustomActionExample, 6> examples {{
        {QStringLiteral("Plain English"), QStringLiteral("text.bubble"),
         QStringLiteral("Rewrite in plain English that a non-native reader understands easily. Keep the meaning.")},
        {QStringLiteral("More persuasive"), QStringLiteral("megaphone"),
         QStringLiteral("Make it more persuasive without exaggerating. Keep it about the same length.")},
        {QStringLiteral("Gentle follow-up"), QStringLiteral("paperplane"),
         QStringLiteral("Rewrite as a friendly, gentle follow-up that doesn't sound pushy.")},
        {QStringLiteral("Keep it casual"), QStringLiteral("face.smiling"),
         QStringLiteral("Fix spelling and grammar but keep my casual tone, slang and emoji.")},
        {QStringLiteral("Formal Vietnamese"), QStringLiteral("character.bubble"),
         QStringLiteral("Translate into formal, polite Vietnamese.")},
        {QStringLiteral("Headline"), QStringLiteral("doc.text"), QStringLiteral("Turn it into one short, clear headline.")},
    }};
    return examples;
}

} // namespace ondrila
