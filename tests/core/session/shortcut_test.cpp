#include "core/session/shortcut.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using Addition = Shortcut::Addition;

const TriggerKey fnKey = TriggerKey::fromKeyCode(63).value();

TEST(ShortcutTest, ReadsTheStoredTextForm)
{
    struct Case {
        QString text;
        std::optional<Shortcut> shortcut;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("63"), Shortcut {fnKey, std::nullopt}},
        {QStringLiteral("63+shift"), Shortcut {fnKey, Addition::shift}},
        {QStringLiteral("63+space"), Shortcut {fnKey, Addition::space}},
        {QStringLiteral("0063"), Shortcut {fnKey, std::nullopt}},
        {QStringLiteral("63+"), Shortcut {fnKey, std::nullopt}},
        {QStringLiteral("+63"), Shortcut {fnKey, std::nullopt}},
        {QStringLiteral("++63+space"), Shortcut {fnKey, Addition::space}},
        {QStringLiteral("122+space"), Shortcut {TriggerKey::fromKeyCode(122).value(), Addition::space}},
        {QStringLiteral("63+Space"), std::nullopt},
        {QStringLiteral("63+shift+x"), std::nullopt},
        {QStringLiteral("63++shift"), std::nullopt},
        {QStringLiteral("abc"), std::nullopt},
        {QStringLiteral(""), std::nullopt},
        {QStringLiteral("+"), std::nullopt},
        {QStringLiteral("++"), std::nullopt},
        {QStringLiteral("70000"), std::nullopt},
        {QStringLiteral("65599"), std::nullopt},
        {QStringLiteral("0"), std::nullopt},
        {QStringLiteral(" 63"), std::nullopt},
        {QStringLiteral("-63"), std::nullopt},
        {QStringLiteral("٦٣"), std::nullopt}, // Arabic-Indic digits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(Shortcut::fromStorageValue(c.text), c.shortcut);
    }
}

TEST(ShortcutTest, StoredTextForm)
{
    EXPECT_EQ(Shortcut({fnKey, std::nullopt}).storageValue(), u"63");
    EXPECT_EQ(Shortcut({fnKey, Addition::shift}).storageValue(), u"63+shift");
    EXPECT_EQ(Shortcut({TriggerKey::fromKeyCode(122).value(), Addition::space}).storageValue(), u"122+space");
}

TEST(ShortcutTest, EveryShortcutRoundTripsThroughItsStoredText)
{
    const std::optional<Addition> additions[] = {std::nullopt, Addition::shift, Addition::space};
    for (uint code = 0; code <= 0xFFFF; ++code) {
        const auto key = TriggerKey::fromKeyCode(quint16(code));
        if (!key)
            continue;
        for (const auto with : additions) {
            const Shortcut shortcut {*key, with};
            EXPECT_EQ(Shortcut::fromStorageValue(shortcut.storageValue()), shortcut);
        }
    }
}

TEST(ShortcutTest, KeyLabels)
{
    const TriggerKey rightCtrl = TriggerKey::fromKeyCode(62).value();
    EXPECT_EQ(Shortcut({fnKey, Addition::space}).keyLabels(),
        QStringList({QStringLiteral("Fn"), QStringLiteral("Space")}));
    EXPECT_EQ(Shortcut({fnKey, Addition::shift}).keyLabels(),
        QStringList({QStringLiteral("Fn"), QStringLiteral("⇧ Shift")}));
    EXPECT_EQ(Shortcut({rightCtrl, std::nullopt}).keyLabels(), QStringList({QStringLiteral("Right Ctrl")}));
}

} // namespace
} // namespace ondrila
