#include "app/onboarding/key_step_texts.h"

#include "app/input/shortcut_recorder_texts.h"

namespace ondrila {

QString KeyStepTexts::eyebrow(Chord chord)
{
    return QStringLiteral("Your ") + ShortcutRecorderTexts::chordTitle(chord) + QStringLiteral(" shortcut");
}

QString KeyStepTexts::titleLead(Chord chord)
{
    return chord == Chord::dictate ? QStringLiteral("One key") : QStringLiteral("One shortcut");
}

QString KeyStepTexts::titleTail(Chord chord)
{
    switch (chord) {
    case Chord::dictate:
        return QStringLiteral("to start talking.");
    case Chord::edit:
        return QStringLiteral("to fix any text.");
    case Chord::ask:
        return QStringLiteral("to ask anything.");
    }
    return {};
}

QString KeyStepTexts::description(Chord chord)
{
    switch (chord) {
    case Chord::dictate:
        return QStringLiteral("Talk instead of typing: what you say lands as clean, punctuated text wherever your cursor "
                              "is. Press the shortcut once to start, and again to put the text in. We suggest Right Ctrl, "
                              "the key in the bottom-right corner.");
    case Chord::edit:
        return QStringLiteral("Select text in any app and fix the grammar, rewrite it, make it shorter or translate it in "
                              "one click. We suggest Right Ctrl with Shift, so it sits right next to Dictate.");
    case Chord::ask:
        return QStringLiteral("Say a question out loud and the answer appears right where you're working. Select text "
                              "first and the question is about it. We suggest Right Ctrl with the space bar.");
    }
    return {};
}

} // namespace ondrila
