#include "core/session/shortcut_set.h"

#include <ostream>

namespace ondrila {
namespace {

constexpr quint16 rightCtrlKeyCode = 62;

// The addition each chord stands for in a completed press.
std::optional<Shortcut::Addition> additionOf(FnGestureRecognizer::Chord chord)
{
    switch (chord) {
    case FnGestureRecognizer::Chord::dictate:
        return std::nullopt;
    case FnGestureRecognizer::Chord::edit:
        return Shortcut::Addition::shift;
    case FnGestureRecognizer::Chord::ask:
        return Shortcut::Addition::space;
    }
    return std::nullopt;
}

} // namespace

const ShortcutSet& ShortcutSet::defaultSet()
{
    static const ShortcutSet set = fromKey(*TriggerKey::fromKeyCode(rightCtrlKeyCode));
    return set;
}

Shortcut ShortcutSet::defaultShortcut(Chord chord)
{
    return defaultSet()[chord];
}

ShortcutSet ShortcutSet::fromKey(const TriggerKey& key)
{
    return ShortcutSet {
        Shortcut {key, std::nullopt},
        Shortcut {key, Shortcut::Addition::shift},
        Shortcut {key, Shortcut::Addition::space},
    };
}

Shortcut& ShortcutSet::operator[](Chord chord)
{
    if (chord == Chord::edit)
        return edit;
    if (chord == Chord::ask)
        return ask;
    return dictate;
}

const Shortcut& ShortcutSet::operator[](Chord chord) const
{
    if (chord == Chord::edit)
        return edit;
    if (chord == Chord::ask)
        return ask;
    return dictate;
}

std::optional<ShortcutSet::Chord> ShortcutSet::chord(quint16 keyCode, Chord addition) const
{
    const auto with = additionOf(addition);
    for (const auto candidate : allChords) {
        const Shortcut& shortcut = (*this)[candidate];
        if (shortcut.key.keyCode() == keyCode && shortcut.with == with)
            return candidate;
    }
    return std::nullopt;
}

bool ShortcutSet::usesKey(quint16 keyCode) const
{
    for (const auto chord : allChords) {
        if ((*this)[chord].key.keyCode() == keyCode)
            return true;
    }
    return false;
}

bool ShortcutSet::usesSpace(quint16 keyCode) const
{
    for (const auto chord : allChords) {
        const Shortcut& shortcut = (*this)[chord];
        if (shortcut.key.keyCode() == keyCode && shortcut.with == Shortcut::Addition::space)
            return true;
    }
    return false;
}

bool ShortcutSet::usesFn() const
{
    for (const auto chord : allChords) {
        const TriggerKey& key = (*this)[chord].key;
        if (key.keyCode() == TriggerKey::fnKeyCode && key.kind() == TriggerKey::Kind::fn())
            return true;
    }
    return false;
}

std::optional<ShortcutSet::Chord> ShortcutSet::conflictingChord(
    const TriggerKey& key, std::optional<Shortcut::Addition> with, Chord excluding) const
{
    const Shortcut wanted {key, with};
    for (const auto chord : allChords) {
        if (chord != excluding && (*this)[chord] == wanted)
            return chord;
    }
    return std::nullopt;
}

void PrintTo(const ShortcutSet& set, std::ostream* os)
{
    *os << "{dictate: " << set.dictate.storageValue().toStdString()
        << ", edit: " << set.edit.storageValue().toStdString()
        << ", ask: " << set.ask.storageValue().toStdString() << '}';
}

} // namespace ondrila
