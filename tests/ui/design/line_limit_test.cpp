#include "ui/design/line_limit.h"

#include "tests/ui/support/fonts.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>

#include <gtest/gtest.h>

#include <cmath>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

TEST(LineLimitTest, TextThatFitsStaysWholeAndLongerTextIsCutOnItsLastLine)
{
    QFont font;
    font.setPixelSize(13);
    const qreal width = QFontMetricsF(font).horizontalAdvance(u"word word word word"_s) + 1;
    const QString fourLines = u"one one one one two two two two three three three three four four"_s;
    QString longParagraph;
    for (int word = 0; longParagraph.size() < 6000; ++word)
        longParagraph += QString(1 + word * 7 % 13, QChar(char16_t(u'a' + word % 26))) + u' ';
    struct Case {
        const char* name;
        QString text;
        int maxLines;
        bool cut;
        int lines; // of the result
    };
    const std::vector<Case> cases {
        {"short", u"Hello & bye"_s, 3, false, 1},
        {"empty", QString(), 2, false, 1},
        {"exactly the limit", u"one two three four five six seven eight nine ten"_s, 3, false, 3},
        {"one line over", fourLines + u" five five five five"_s, 3, true, 3},
        {"line breaks count", u"a\nb\nc\nd"_s, 3, true, 3},
        {"line breaks within", u"a\nb\nc"_s, 3, false, 3},
        {"one long word", QString(400, u'x'), 2, true, 2},
        {"a short word, then one longer than a line", u"a "_s + QString(400, u'x'), 2, true, 2},
        {"a long paragraph", longParagraph, 3, true, 3},
        {"a long paragraph after a short one", u"a\n"_s + longParagraph, 3, true, 3},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        const QString shown = limitToLines(item.text, font, width, item.maxLines);
        EXPECT_EQ(shown.endsWith(u'…'), item.cut);
        if (!item.cut)
            EXPECT_EQ(shown, item.text);
        else
            EXPECT_TRUE(item.text.startsWith(shown.chopped(1).split(u'\n').first()));
        EXPECT_EQ(wrappedLineCount(shown, font, width), item.lines);
        // What follows the lines shown changes nothing of them.
        if (item.text.size() > 1000) {
            EXPECT_EQ(limitToLines(item.text.left(1000), font, width, item.maxLines), shown);
        }
    }
}

// A label as high as some lines shows them whole, selectable or not, in every font and size.
TEST(LineLimitTest, TheHeightOfSomeLinesHoldsThemInALabelInEachFont)
{
    for (const QString& family : test::sansSerifFonts()) {
        for (int pixelSize = 9; pixelSize <= 24; ++pixelSize) {
            const QFont font = test::fontOf(family, pixelSize);
            ASSERT_EQ(QFontInfo(font).family(), family) << "not installed";
            for (const int lines : {1, 2, 3}) {
                SCOPED_TRACE(family.toStdString() + " " + std::to_string(pixelSize) + " px, "
                             + std::to_string(lines) + " lines");
                const QString text = QStringList(lines, u"Word"_s).join(u'\n');
                EXPECT_EQ(linesHeight(font, lines), std::ceil(wrappedTextSizes(text, font, {300})[0].height()));
                for (const bool selectable : {false, true}) {
                    QLabel label(text);
                    label.setFont(font);
                    label.setWordWrap(true);
                    if (selectable)
                        label.setTextInteractionFlags(Qt::TextSelectableByMouse);
                    EXPECT_GE(linesHeight(font, lines), label.heightForWidth(300)) << selectable;
                }
            }
        }
    }
}

} // namespace
} // namespace ondrila
