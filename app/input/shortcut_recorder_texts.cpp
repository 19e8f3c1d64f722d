#include "app/input/shortcut_recorder_texts.h"

namespace ondrila {

namespace {

QString taken(const Shortcut& shortcut, FnGestureRecognizer::Chord owner)
{
    return shortcut.keyLabels().join(QStringLiteral(" + ")) + QStringLiteral(" is already ")
        + ShortcutRecorderTexts::chordTitle(owner) + QStringLiteral("'s.");
}

} // namespace

QString ShortcutRecorderTexts::chordTitle(Chord chord)
{
    switch (chord) {
    case Chord::dictate:
        return QStringLiteral("Dictate");
    case Chord::edit:
        return QStringLiteral("Edit");
    case Chord::ask:
        return QStringLiteral("Ask");
    }
    return QString();
}

QString ShortcutRecorderTexts::recordedConflict(const Shortcut& shortcut, Chord owner)
{
    return taken(shortcut, owner) + QStringLiteral(" Pick another key.");
}

QString ShortcutRecorderTexts::resetConflict(const Shortcut& shortcut, Chord owner)
{
    return taken(shortcut, owner);
}

QString ShortcutRecorderTexts::pressAKey()
{
    return QStringLiteral("Press a key…");
}

QString ShortcutRecorderTexts::waitingForKeyboard()
{
    return QStringLiteral("Waiting for the keyboard…");
}

QString ShortcutRecorderTexts::cancel()
{
    return QStringLiteral("Cancel");
}

QString ShortcutRecorderTexts::change()
{
    return QStringLiteral("Change");
}

QString ShortcutRecorderTexts::reset()
{
    return QStringLiteral("Reset");
}

std::optional<QString> ShortcutRecorderTexts::keyCaveat(const Shortcut& shortcut)
{
    const TriggerKey::Kind& kind = shortcut.key.kind();
    if (kind.kind != TriggerKey::Kind::Case::modifier)
        return std::nullopt;
    if (kind.row.family == TriggerKey::Family::option && kind.row.isRight)
        return QStringLiteral("Right Alt also types characters on many keyboard layouts.");
    if (kind.row.family == TriggerKey::Family::command)
        return QStringLiteral("Super on its own may also open your desktop's overview.");
    return std::nullopt;
}

} // namespace ondrila
