#include "ui/design/action_illustration.h"

#include "ui/design/action_card.h"
#include "ui/design/action_theme.h"
#include "ui/hud/action_chip_label.h"

#include "tests/ui/support/render.h"

#include <QLabel>
#include <QLayout>
#include <QTextDocument>
#include <QTest>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

QString joined(const std::vector<IllustrationRun>& runs)
{
    QString text;
    for (const IllustrationRun& run : runs)
        text += run.text;
    return text;
}

// The plain text of every label of the picture, in order.
QStringList shownTexts(const QWidget& picture)
{
    QStringList texts;
    for (const QLabel* label : picture.findChildren<QLabel*>()) {
        QTextDocument document;
        document.setHtml(label->text());
        texts.append(label->textFormat() == Qt::RichText ? document.toPlainText() : label->text());
    }
    return texts;
}

TEST(ActionIllustrationTest, TheSampleTextsWithTheirStruckAndHighlightedRuns)
{
    const std::vector<IllustrationRun> spoken = ActionIllustration::spokenRuns();
    EXPECT_EQ(joined(spoken), u"um, the launch is uh, Friday, no wait, Thursday"_s);
    ASSERT_EQ(spoken.size(), 4u);
    EXPECT_EQ(spoken[0], (IllustrationRun {u"um, "_s, ForegroundStyle::tertiary, std::nullopt, true}));
    EXPECT_FALSE(spoken[1].struck);
    EXPECT_EQ(spoken[2], (IllustrationRun {u"uh, Friday, no wait, "_s, ForegroundStyle::tertiary, std::nullopt, true}));
    EXPECT_FALSE(spoken[3].struck);

    const std::vector<IllustrationRun> corrected = ActionIllustration::correctedRuns();
    EXPECT_EQ(joined(corrected), u"we should of have gone"_s);
    ASSERT_EQ(corrected.size(), 4u);
    EXPECT_EQ(corrected[1], (IllustrationRun {u"of"_s, ForegroundStyle::secondary, std::nullopt, true}));
    EXPECT_EQ(corrected[2], (IllustrationRun {u" have"_s, std::nullopt, ActionTheme::edit.tint, false, true}));

    struct Case {
        ActionKind kind;
        QStringList texts;
    };
    const std::vector<Case> cases {
        {ActionKind::dictate, {u"um, the launch is uh, Friday, no wait, Thursday"_s, u"The launch is Thursday."_s}},
        {ActionKind::edit, {u"we should of have gone"_s}},
        {ActionKind::ask, {u"Thank you, in Japanese?"_s, u"ありがとう"_s}},
    };
    for (const Case& item : cases) {
        ActionIllustration picture(item.kind);
        EXPECT_EQ(shownTexts(picture), item.texts);
    }
    ActionIllustration edit(ActionKind::edit);
    QStringList chips;
    for (const ActionChipLabel* chip : edit.findChildren<ActionChipLabel*>())
        chips.append(chip->data().title + u' ' + chip->data().symbol);
    EXPECT_EQ(chips, (QStringList {u"Fix grammar checkmark"_s, u"Rewrite arrow.triangle.2.circlepath"_s}));
}

TEST(ActionIllustrationTest, OnTheStageTheAskPictureStaysWithin200AndTheDictateLineWraps)
{
    for (int cardWidth : {180, 230, 420}) {
        SCOPED_TRACE(cardWidth);
        auto* ask = new ActionIllustration(ActionKind::ask);
        ActionCard askCard({ActionTheme::ask, u"Ask"_s, u"Ask."_s, {}}, ask);
        askCard.resize(cardWidth + 28, 500);
        askCard.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&askCard));
        EXPECT_LE(ask->width(), ActionIllustration::askMaxWidth);
        EXPECT_EQ(ask->width(), std::min(ActionIllustration::askMaxWidth, askCard.stageFrame()->width()));
    }

    auto* dictate = new ActionIllustration(ActionKind::dictate);
    ActionCard narrow({ActionTheme::dictate, u"Dictate"_s, u"Speak."_s, {}}, dictate);
    narrow.resize(160 + 28, 500);
    narrow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&narrow));
    QLabel* said = dictate->findChildren<QLabel*>().front();
    const int lineHeight = QFontMetrics(said->font()).height();
    EXPECT_GE(said->height(), 2 * lineHeight); // wrapped, not cut
    EXPECT_GE(said->height(), said->heightForWidth(said->width()));
    EXPECT_LE(said->geometry().right(), dictate->width());
}

TEST(ActionIllustrationTest, TheEditChipsStackWhenNarrow)
{
    for (const auto& [width, sideBySide] : std::vector<std::pair<int, bool>> {{120, false}, {320, true}}) {
        SCOPED_TRACE(width);
        ActionIllustration edit(ActionKind::edit);
        edit.resize(width, edit.heightForWidth(width));
        edit.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
        const QList<ActionChipLabel*> chips = edit.findChildren<ActionChipLabel*>();
        ASSERT_EQ(chips.size(), 2);
        const QRect first = chips[0]->geometry(), second = chips[1]->geometry();
        EXPECT_EQ(first.top() == second.top(), sideBySide);
        EXPECT_EQ(second.top() > first.bottom(), !sideBySide);
        EXPECT_LE(chips[0]->mapTo(&edit, QPoint(first.width(), 0)).x(), width);
    }
}

TEST(ActionIllustrationTest, BubblesAndTintsFollowTheAppearance)
{
    for (Appearance appearance : {Appearance::light, Appearance::dark}) {
        ActionIllustration ask(ActionKind::ask);
        test::RenderOptions options;
        options.appearance = appearance;
        options.size = QSize(200, ask.sizeHint().height());
        const QImage image = test::render(ask, options);
        // The question bubble at the leading edge, the answer's tinted bubble at the trailing one.
        EXPECT_EQ(test::pixelAt(image, QPoint(4, 12)), ask.palette().color(QPalette::Window));
        const QColor answer = test::pixelAt(image, QPoint(196, image.height() - 6));
        EXPECT_NEAR(answer.alphaF(), 0.16, 0.02);
    }
}

} // namespace
} // namespace ondrila
