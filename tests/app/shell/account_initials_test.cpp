#include "app/shell/account_initials.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

TEST(AccountInitialsTest, FirstGraphemesOfTheFirstTwoPieces)
{
    const std::vector<std::pair<QString, QString>> rows {
        {QStringLiteral("Ada Lovelace"), QStringLiteral("AL")},
        {QStringLiteral("ada king lovelace"), QStringLiteral("AK")},
        {QStringLiteral("Signed in"), QStringLiteral("SI")},
        {QStringLiteral("Ada"), QStringLiteral("A")},
        {QString(), QString()},
        {QStringLiteral("  @. "), QString()},
        {QStringLiteral("ada@example.org"), QStringLiteral("AE")},
        {QStringLiteral("ada.king@example.org"), QStringLiteral("AK")},
        {QStringLiteral("  Ada   Lovelace "), QStringLiteral("AL")},
        // Graphemes, not UTF-16 units: a letter outside the basic plane, a combining accent, a flag.
        {QStringLiteral("𝒜da Bee"), QStringLiteral("𝒜B")},
        {QStringLiteral("e\u0301mile zola"), QStringLiteral("E\u0301Z")},
        {QStringLiteral("🇫🇷 Team"), QStringLiteral("🇫🇷T")},
    };
    for (const auto& [label, initials] : rows) {
        SCOPED_TRACE(label.toStdString());
        EXPECT_EQ(accountInitials(label), initials);
    }
}

} // namespace
} // namespace ondrila
