#include "ui/hud/hud_texts.h"

#include <QCoreApplication>

namespace ondrila {

namespace {

QString hudTr(const char* text)
{
    return QCoreApplication::translate("RecordingHUD", text);
}

} // namespace

QString HUDTexts::processingDescription(const HUDState& state)
{
    switch (state.kind) {
    case HUDState::Case::transcribing:
        return hudTr("Transcribing, in progress");
    case HUDState::Case::thinking:
        return state.label.value_or(hudTr("Thinking")) + hudTr(", in progress");
    case HUDState::Case::finished:
        return hudTr("Done");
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
    return mode.title().value_or(hudTr("Dictating"));
}

QString HUDTexts::finishLabel(const HUDMode& mode)
{
    return mode.kind() == HUDMode::Case::dictate ? hudTr("Stop and insert") : hudTr("Stop and ask");
}

QString HUDTexts::finishHint(const QStringList& finishKeys)
{
    if (finishKeys.isEmpty())
        return {};
    return hudTr("Or press ") + finishKeys.join(QStringLiteral(" + "));
}

QString HUDTexts::countdown(int seconds)
{
    if (seconds == 1)
        return hudTr("1 second left");
    return hudTr("%1 seconds left").arg(seconds);
}

} // namespace ondrila
