#include "core/session/smart_spacing.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

TEST(SmartSpacingTest, LeadingSpace)
{
    struct Case {
        const char* name;
        QString text;
        std::optional<QString> before;
        QString result;
    };
    const QString hello = QStringLiteral("hello");
    const QString spacedHello = QStringLiteral(" hello");
    const std::vector<Case> cases = {
        {"after a letter", hello, QStringLiteral("a"), spacedHello},
        {"after a full stop", hello, QStringLiteral("."), spacedHello},
        {"after a closing quote", hello, QStringLiteral("”"), spacedHello},
        {"after an emoji", hello, QStringLiteral("👍🏽"), spacedHello},
        {"after a space", hello, QStringLiteral(" "), hello},
        {"after a line break", hello, QStringLiteral("\n"), hello},
        {"after a no-break space", hello, QStringLiteral("\u00A0"), hello},
        {"after a left parenthesis", hello, QStringLiteral("("), hello},
        {"after an em dash", hello, QStringLiteral("—"), hello},
        {"after an opening quote", hello, QStringLiteral("“"), hello},
        {"after a slash", hello, QStringLiteral("/"), hello},
        {"after an apostrophe", hello, QStringLiteral("'"), hello},
        {"no character before", hello, std::nullopt, hello},
        {"empty text", QString(), QStringLiteral("a"), QString()},
        {"starts with a comma", QStringLiteral(", then"), QStringLiteral("a"), QStringLiteral(", then")},
        {"starts with a full stop", QStringLiteral("."), QStringLiteral("a"), QStringLiteral(".")},
        {"starts with a percent sign", QStringLiteral("% more"), QStringLiteral("5"), QStringLiteral("% more")},
        {"starts with an ellipsis", QStringLiteral("…"), QStringLiteral("a"), QStringLiteral("…")},
        {"starts with a space", QStringLiteral(" hello"), QStringLiteral("a"), QStringLiteral(" hello")},
        {"full stop with a combining mark is no closing character", QStringLiteral(".\u0301"),
            QStringLiteral("a"), QStringLiteral(" .\u0301")},
        {"starts with a CJK ideograph", QStringLiteral("日本"), QStringLiteral("a"), QStringLiteral("日本")},
        {"starts with Katakana", QStringLiteral("カタ"), QStringLiteral("a"), QStringLiteral("カタ")},
        {"after the ideographic full stop", hello, QStringLiteral("。"), hello},
        {"after the fullwidth exclamation mark", hello, QStringLiteral("！"), hello},
        {"after a CJK ideograph", hello, QStringLiteral("語"), hello},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SmartSpacing::apply(c.text, c.before), c.result);
    }
}

} // namespace
} // namespace ondrila
