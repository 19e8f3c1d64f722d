#include "platform/keys/x11/x11_key_synthesizer.h"

#include "platform/keys/synthetic_key_ledger.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

// Xvfb starts with the evdev rules and the US layout.
TEST(X11KeySynthesizerTest, FindsTheLettersInTheCurrentLayout)
{
    SyntheticKeyLedger ledger;
    X11KeySynthesizer keys(ledger);
    EXPECT_EQ(keys.keyCode(SyntheticKey::copy), 54);
    EXPECT_EQ(keys.keyCode(SyntheticKey::paste), 55);
    EXPECT_EQ(keys.keyCode(SyntheticKey::undo), 52);
    EXPECT_EQ(keys.keyCode(SyntheticKey::deleteBackward), X11KeySynthesizer::backSpace);
}

// Each chord's keys are noted before they are sent; no other key is.
TEST(X11KeySynthesizerTest, EveryPressIsNotedBeforeItIsSent)
{
    constexpr int controlL = 37, shiftL = 50, v = 55, insert = 118;
    const struct {
        SyntheticKey key;
        ShortcutStyle style;
        std::vector<int> chord;
    } cases[] = {
        {SyntheticKey::paste, ShortcutStyle::standard, {controlL, v}},
        {SyntheticKey::paste, ShortcutStyle::terminal, {controlL, shiftL, v}},
        {SyntheticKey::paste, ShortcutStyle::selectionTerminal, {shiftL, insert}},
        {SyntheticKey::deleteBackward, ShortcutStyle::terminal, {X11KeySynthesizer::backSpace}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.style));
        SyntheticKeyLedger ledger;
        X11KeySynthesizer keys(ledger);
        keys.press(c.key, c.style);
        for (const int code : c.chord)
            EXPECT_TRUE(ledger.claim(code)) << code;
        for (const int code : {controlL, shiftL, v, insert, X11KeySynthesizer::backSpace})
            EXPECT_FALSE(ledger.claim(code)) << code;
    }
}

} // namespace
} // namespace ondrila
