#include "platform/accessibility/accessible_element.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

// An application may give more than it was asked for (Konsole gives a line's end with it): the
// text is cut to the asked length in the element's unit.
TEST(AccessibleElementTest, ATextsPrefixCountsInTheElementsUnit)
{
    const QString face = QString::fromUtf8("a\xF0\x9F\x98\x80" "b"); // a, an emoji of two UTF-16 units, b
    struct Row {
        const char* name;
        QString text;
        qint64 length;
        TextUnit unit;
        QString expected;
    };
    const Row rows[] = {
        {"a line's end given with", QStringLiteral("o\n"), 1, TextUnit::utf16, QStringLiteral("o")},
        {"as asked", QStringLiteral("o"), 1, TextUnit::utf16, QStringLiteral("o")},
        {"shorter than asked", QStringLiteral("o"), 3, TextUnit::codePoints, QStringLiteral("o")},
        {"characters", face, 2, TextUnit::codePoints, face.left(3)},
        {"UTF-16 units", face, 2, TextUnit::utf16, face.left(2)},
        {"nothing", face, 0, TextUnit::codePoints, QString()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(textPrefix(row.text, row.length, row.unit), row.expected);
    }
}

} // namespace
} // namespace ondrila
