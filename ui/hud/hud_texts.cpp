#include "ui/hud/hud_texts.h"

#include <QCoreApplication>

namespace ondrila {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("RecordingHUD", text);
}

} // namespace

QString HUDTexts::processingDescription(const HUDState& state)
{
    switch (state.kind) {
    case HUDState::Case::transcribing:
        return tr("Transcribing, in progress");
    case HUDState::Case::thinking:
        return state.label.value_or(tr("Thinking")) + tr(", in progress");
    case HUDState::Case::finished:
        return tr("Done");
    case HUDState::Case::listening:
    case HUDState::Case::done:
    case HUDState::Case::followUp:
    case HUDState::Case::notice:
        break;
    }
    return {};
}

QString HUDTexts::listeningDescription(const HUDMode& mode)
{
    return mode.title().value_or(tr("Dictating"));
}

QString HUDTexts::finishLabel(const HUDMode& mode)
{
    return mode.kind() == HUDMode::Case::dictate ? tr("Stop and insert") : tr("Stop and ask");
}

QString HUDTexts::finishHint(const QStringList& finishKeys)
{
    if (finishKeys.isEmpty())
        return {};
    return tr("Or press ") + finishKeys.join(QStringLiteral(" + "));
}

QString HUDTexts::countdown(int seconds)
{
    if (seconds == 1)
        return tr("1 second left");
    return tr("%1 seconds left").arg(seconds);
}

} // namespace ondrila
