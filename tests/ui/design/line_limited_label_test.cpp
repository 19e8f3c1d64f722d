#include "ui/design/line_limited_label.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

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
            QLabel reference(text);
            reference.setTextFormat(Qt::PlainText);
            reference.setWordWrap(true);
            reference.setFont(label.font());
            reference.setContentsMargins(label.contentsMargins());
            if (selectable) {
                label.setTextInteractionFlags(Qt::TextSelectableByMouse);
                reference.setTextInteractionFlags(Qt::TextSelectableByMouse);
            } else {
                EXPECT_EQ(label.sizeHint(), reference.sizeHint());
                EXPECT_EQ(label.minimumSizeHint(), reference.minimumSizeHint());
            }
            for (const int width : {20, 90, 240, 433, 700})
                EXPECT_EQ(label.heightForWidth(width), reference.heightForWidth(width)) << width;
        }
    }
}

} // namespace
} // namespace ondrila
