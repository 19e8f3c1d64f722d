#include "app/pages/style_panel.h"

#include "core/stores/action_limits.h"

namespace ondrila {

QString StylePanel::savedStyle(const std::optional<DictationSettings>& settings)
{
    return settings ? settings->style : DictationSettings::defaultStyleID;
}

QString StylePanel::savedInstruction(const std::optional<DictationSettings>& settings)
{
    return settings ? settings->customInstruction.value_or(QString()) : QString();
}

StylePanel StylePanel::decide(const std::optional<DictationSettings>& settings, const QList<DictationStyle>& styles,
                              bool isWritingCustom, const QString& draft)
{
    StylePanel panel;
    const QString saved = savedStyle(settings);
    panel.shownStyle = isWritingCustom ? DictationSettings::customStyleID : saved;

    if (panel.shownStyle == DictationSettings::customStyleID) {
        panel.below = Below::instruction;
    } else {
        for (const DictationStyle& style : styles) {
            if (style.id == panel.shownStyle && style.example) {
                panel.below = Below::example;
                panel.example = *style.example;
                break;
            }
        }
    }

    const QString trimmed = draft.trimmed();
    panel.showsCancel = isWritingCustom;
    panel.customSaved = saved == DictationSettings::customStyleID;
    panel.draftLength = trimmed.size();
    panel.draftTooLong = panel.draftLength > ActionLimits::maxCustomInstructionUTF16;
    panel.confirmEnabled = !trimmed.isEmpty() && !panel.draftTooLong
                           && !(panel.customSaved && trimmed == savedInstruction(settings));
    return panel;
}

} // namespace ondrila
