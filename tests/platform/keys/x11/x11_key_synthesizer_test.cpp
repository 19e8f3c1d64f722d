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

TEST(X11KeySynthesizerTest, EveryPressIsNotedBeforeItIsSent)
{
    SyntheticKeyLedger ledger;
    X11KeySynthesizer keys(ledger);
    keys.press(SyntheticKey::paste, ShortcutStyle::terminal);
    EXPECT_TRUE(ledger.claim(37)) << "Control_L";
    EXPECT_TRUE(ledger.claim(50)) << "Shift_L";
    EXPECT_TRUE(ledger.claim(55)) << "v";
    EXPECT_FALSE(ledger.claim(55));
}

} // namespace
} // namespace ondrila
