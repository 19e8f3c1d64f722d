#include "core/session/shortcut_set.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using Addition = Shortcut::Addition;
using Chord = FnGestureRecognizer::Chord;

const TriggerKey fn = TriggerKey::fromKeyCode(63).value();
const TriggerKey rightCtrl = TriggerKey::fromKeyCode(62).value();
const TriggerKey rightAlt = TriggerKey::fromKeyCode(61).value();
const TriggerKey f5 = TriggerKey::fromKeyCode(96).value();

TEST(ShortcutSetTest, DefaultSetIsRightCtrlAloneWithShiftAndWithSpace)
{
    const ShortcutSet& set = ShortcutSet::defaultSet();
    EXPECT_EQ(set.dictate, Shortcut({rightCtrl, std::nullopt}));
    EXPECT_EQ(set.edit, Shortcut({rightCtrl, Addition::shift}));
    EXPECT_EQ(set.ask, Shortcut({rightCtrl, Addition::space}));
    EXPECT_EQ(ShortcutSet(), set);
    for (const auto chord : allChords)
        EXPECT_EQ(ShortcutSet::defaultShortcut(chord), set[chord]) << chordName(chord).toStdString();
    EXPECT_FALSE(set.usesFn());
    EXPECT_EQ(set.edit.keyLabels(), QStringList({QStringLiteral("Right Ctrl"), QStringLiteral("⇧ Shift")}));
}

TEST(ShortcutSetTest, SubscriptWritesTheChordsMember)
{
    ShortcutSet set = ShortcutSet::fromKey(fn);
    set[Chord::edit] = {f5, std::nullopt};
    EXPECT_EQ(set.edit, Shortcut({f5, std::nullopt}));
    EXPECT_EQ(set.dictate, Shortcut({fn, std::nullopt}));
    EXPECT_EQ(set.ask, Shortcut({fn, Addition::space}));
}

TEST(ShortcutSetTest, ChordOfACompletedPress)
{
    ShortcutSet sameKeyTwice = ShortcutSet::fromKey(fn);
    sameKeyTwice.dictate = {rightAlt, std::nullopt};
    sameKeyTwice.ask = {rightAlt, std::nullopt};

    struct Case {
        const char* name;
        ShortcutSet set;
        quint16 keyCode;
        Chord addition;
        std::optional<Chord> chord;
    };
    const std::vector<Case> cases = {
        {"Fn set, Fn with Shift", ShortcutSet::fromKey(fn), 63, Chord::edit, Chord::edit},
        {"Fn set, Fn with Space", ShortcutSet::fromKey(fn), 63, Chord::ask, Chord::ask},
        {"Fn set, another key", ShortcutSet::fromKey(fn), 61, Chord::dictate, std::nullopt},
        {"default set, Right Ctrl alone", ShortcutSet::defaultSet(), 62, Chord::dictate, Chord::dictate},
        {"default set, Right Ctrl with Space", ShortcutSet::defaultSet(), 62, Chord::ask, Chord::ask},
        {"default set, Fn", ShortcutSet::defaultSet(), 63, Chord::dictate, std::nullopt},
        {"two chords on one key, first wins", sameKeyTwice, 61, Chord::dictate, Chord::dictate},
        {"two chords on one key, no Space shortcut", sameKeyTwice, 61, Chord::ask, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.set.chord(c.keyCode, c.addition), c.chord);
    }
}

TEST(ShortcutSetTest, KeysInUse)
{
    ShortcutSet set = ShortcutSet::defaultSet();
    set.ask = {f5, Addition::space};

    EXPECT_TRUE(set.usesKey(62));
    EXPECT_TRUE(set.usesKey(96));
    EXPECT_FALSE(set.usesKey(63));
    EXPECT_TRUE(set.usesSpace(96));
    EXPECT_FALSE(set.usesSpace(62));
    EXPECT_FALSE(set.usesSpace(61));
}

TEST(ShortcutSetTest, UsesFnWhileAnyShortcutIsOnFn)
{
    ShortcutSet set = ShortcutSet::fromKey(fn);
    EXPECT_TRUE(set.usesFn());
    set.dictate = {rightAlt, std::nullopt};
    set.edit = {f5, Addition::shift};
    EXPECT_TRUE(set.usesFn());
    set.ask = {rightCtrl, Addition::space};
    EXPECT_FALSE(set.usesFn());
}

TEST(ShortcutSetTest, ConflictingChord)
{
    struct Case {
        const char* name;
        ShortcutSet set;
        TriggerKey key;
        std::optional<Addition> with;
        Chord excluding;
        std::optional<Chord> conflict;
    };
    const ShortcutSet fnSet = ShortcutSet::fromKey(fn);
    const ShortcutSet defaults = ShortcutSet::defaultSet();
    const std::vector<Case> cases = {
        {"Fn with Space, excluding Ask", fnSet, fn, Addition::space, Chord::ask, std::nullopt},
        {"Fn with Space, excluding Dictate", fnSet, fn, Addition::space, Chord::dictate, Chord::ask},
        {"bare Fn, excluding Edit", fnSet, fn, std::nullopt, Chord::edit, Chord::dictate},
        {"unused key", fnSet, f5, std::nullopt, Chord::ask, std::nullopt},
        {"default set, Right Ctrl with Shift", defaults, rightCtrl, Addition::shift, Chord::dictate, Chord::edit},
        {"default set, Right Ctrl with Space, excluding Ask", defaults, rightCtrl, Addition::space, Chord::ask, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.set.conflictingChord(c.key, c.with, c.excluding), c.conflict);
    }
}

} // namespace
} // namespace ondrila
