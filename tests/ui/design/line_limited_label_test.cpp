#include "ui/design/line_limited_label.h"

#include "tests/ui/support/fonts.h"

#include <QFontInfo>
#include <QLabel>

#include <gtest/gtest.h>

#include <tuple>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

// A QLabel of the label's text as wrapped plain text, set as the label is.
void likeTheLabel(QLabel& reference, const LineLimitedLabel& label)
{
    reference.setText(label.fullText());
    reference.setTextFormat(Qt::PlainText);
    reference.setWordWrap(true);
    reference.setAlignment(label.alignment());
    reference.setFont(label.font());
    reference.setContentsMargins(label.contentsMargins());
    reference.setPalette(label.palette());
    reference.setForegroundRole(label.foregroundRole());
    reference.setTextInteractionFlags(label.textInteractionFlags());
}

// Without a limit the label measures as a QLabel with the same wrapped plain text: heights for
// every width, selectable or not, and a plain label's size hints.
TEST(LineLimitedLabelTest, MeasuresAsAWrappedQLabel)
{
    const std::vector<QString> texts {
        u"Short"_s,
        u"A long entry that wraps onto several lines: it goes on about the launch, the review, the screenshots, "
        "the announcement and the help pages, and then on a little more."_s,
        u"line one\n\nline three, after an empty one"_s,
        u"Averyveryverylongwordwithoutanyspacesthatgoesonandonandonforeverandeverandever and a short one"_s,
        u"Ünïcødé ✓ 😀 mixed with العربية and 中文 text"_s,
    };
    for (const bool selectable : {false, true}) {
        for (const QString& text : texts) {
            SCOPED_TRACE(text.left(20).toStdString() + (selectable ? " selectable" : ""));
            LineLimitedLabel label({TextStyle::body, {}, ForegroundStyle::primary, true});
            label.setContentsMargins(3, 2, 5, 4);
            label.setFullText(text);
            if (selectable)
                label.setTextInteractionFlags(Qt::TextSelectableByMouse);
            QLabel reference;
            likeTheLabel(reference, label);
            if (!selectable) {
                EXPECT_EQ(label.sizeHint(), reference.sizeHint());
                EXPECT_EQ(label.minimumSizeHint(), reference.minimumSizeHint());
            }
            for (const int width : {20, 90, 240, 433, 700})
                EXPECT_EQ(label.heightForWidth(width), reference.heightForWidth(width)) << width;
        }
    }
}

// Selectable, the label draws its text as QLabel's own document shows it, until a selection or
// the focus hands the painting to QLabel, in each of the fonts.
TEST(LineLimitedLabelTest, PaintsItsTextAsASelectableQLabelInEachFont)
{
    const std::vector<QString> texts {
        u"A long entry that wraps onto several lines: it goes on about the launch, the review, the screenshots, "
        "the announcement and the help pages."_s,
        u"line one\n\nline three, after an empty one"_s,
        u"Averyveryverylongwordwithoutanyspacesthatgoesonandonandonforeverandever and a short one"_s,
        u"Ünïcødé ✓ mixed with العربية and 中文 text"_s,
        u"العربية أولاً ثم English"_s,
    };
    // Measured before or after it has its width (a text measured at the width it is drawn at is
    // drawn as it was laid out then), and lower than its text, which is then cut off.
    // Each at a width of its own, so that it measures its texts afresh.
    struct Case {
        const char* what;
        int width;
        bool measuredAtItsWidth;
        int lostHeight;
    };
    const Case cases[] {{"measured first", 240, false, 0},
                        {"measured at its width", 250, true, 0},
                        {"cut off", 260, true, 25}};
    for (const QString& family : test::sansSerifFonts()) {
        const QFont font = test::fontOf(family, textPixelSize(TextStyle::body));
        ASSERT_EQ(QFontInfo(font).family(), family) << "not installed";
        for (const Case& c : cases) {
            for (const QString& text : texts) {
                SCOPED_TRACE(family.toStdString() + ", " + text.left(20).toStdString() + ", " + c.what);
                LineLimitedLabel label({TextStyle::body, {}, ForegroundStyle::primary, true});
                label.setFont(font);
                label.setTextInteractionFlags(Qt::TextSelectableByMouse);
                QLabel reference;
                label.setFullText(text);
                likeTheLabel(reference, label);
                for (QLabel* each : {static_cast<QLabel*>(&label), &reference}) {
                    if (c.measuredAtItsWidth)
                        each->resize(c.width, 10);
                    each->resize(c.width, each->heightForWidth(c.width) - c.lostHeight);
                }
                EXPECT_EQ(label.grab().toImage(), reference.grab().toImage());
            }
        }
    }
}

// Lines kept for a short text are as high as that many lines of text, in every font and size.
TEST(LineLimitedLabelTest, ReservedLinesAreAsHighAsTheLinesOfATextInEachFont)
{
    for (const QString& family : test::sansSerifFonts()) {
        for (int pixelSize = 9; pixelSize <= 24; ++pixelSize) {
            const QFont font = test::fontOf(family, pixelSize);
            ASSERT_EQ(QFontInfo(font).family(), family) << "not installed";
            for (const int lines : {2, 3}) {
                SCOPED_TRACE(family.toStdString() + " " + std::to_string(pixelSize) + " px, "
                             + std::to_string(lines) + " lines");
                LineLimitedLabel reserved({TextStyle::body, {}, ForegroundStyle::primary, true});
                reserved.setFont(font);
                reserved.setReservedLines(lines);
                reserved.setFullText(u"Short"_s);
                LineLimitedLabel full({TextStyle::body, {}, ForegroundStyle::primary, true});
                full.setFont(font);
                full.setFullText(QStringList(lines, u"Short"_s).join(u'\n'));
                EXPECT_EQ(reserved.heightForWidth(300), full.heightForWidth(300));
                EXPECT_EQ(reserved.sizeHint().height(), full.sizeHint().height());
            }
        }
    }
}

// Asked again at the same widths, the label answers for the text and font it has now.
TEST(LineLimitedLabelTest, SizesFollowANewTextAndFont)
{
    const QString longText = u"A long entry that wraps onto several lines: it goes on about the launch, the review "
                             "and the help pages."_s;
    QFont large;
    large.setPixelSize(30);
    const auto sizes = [](const LineLimitedLabel& label) {
        return std::tuple(label.heightForWidth(240), label.sizeHint(), label.minimumSizeHint());
    };
    LineLimitedLabel label({TextStyle::body, {}, ForegroundStyle::primary, true});
    label.setFullText(u"Short"_s);
    sizes(label);

    label.setFullText(longText);
    LineLimitedLabel fresh({TextStyle::body, {}, ForegroundStyle::primary, true});
    fresh.setFullText(longText);
    EXPECT_EQ(sizes(label), sizes(fresh));

    label.setFont(large);
    LineLimitedLabel freshLarge({TextStyle::body, {}, ForegroundStyle::primary, true});
    freshLarge.setFont(large);
    freshLarge.setFullText(longText);
    EXPECT_EQ(sizes(label), sizes(freshLarge));
    EXPECT_GT(std::get<0>(sizes(label)), std::get<0>(sizes(fresh)));
}

} // namespace
} // namespace ondrila
