#include "ui/hud/result_card.h"

#include "ui/hud/hud_control_button.h"

#include <QLabel>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using Action = ResultCard::Action;

class ResultCardTest : public testing::Test {
protected:
    std::vector<Action> pressed;
    int closes = 0;

    std::unique_ptr<ResultCard> make(std::vector<Action> actions, QString text = u"Result"_s)
    {
        ResultCard::Data data {u"Rewritten"_s, u"wand.and.sparkles"_s, ActionTheme::edit, std::move(text),
                               std::move(actions), u"Fn"_s};
        auto card = std::make_unique<ResultCard>(
            std::move(data),
            ResultCard::Callbacks {[this](Action action) { pressed.push_back(action); }, [this] { ++closes; }});
        card->resize(card->sizeHint());
        return card;
    }
};

TEST_F(ResultCardTest, TheLastActionIsTheProminentOne)
{
    struct Row {
        std::vector<Action> actions;
        std::vector<ResultCardButton::Style> styles;
        std::vector<const char16_t*> titles;
    };
    using Style = ResultCardButton::Style;
    const std::vector<Row> rows {
        {{}, {}, {}},
        {{Action::copy}, {Style::prominent}, {u"Copy"}},
        {{Action::copy, Action::insert}, {Style::secondary, Style::prominent}, {u"Copy", u"Insert"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.actions.size());
        const auto card = make(row.actions);
        std::vector<Style> styles;
        std::vector<QString> titles;
        for (const ResultCardButton* button : card->buttons()) {
            styles.push_back(button->data().style);
            titles.push_back(button->data().title);
        }
        EXPECT_EQ(styles, row.styles);
        std::vector<QString> expected;
        for (const char16_t* title : row.titles)
            expected.push_back(QString::fromUtf16(title));
        EXPECT_EQ(titles, expected);
    }
}

TEST_F(ResultCardTest, ButtonsCarryTheirHelpAndReportTheirAction)
{
    const auto card = make({Action::copy, Action::insert});
    card->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(card.get()));
    EXPECT_EQ(card->buttons()[0]->toolTip(), u"Copy to the clipboard"_s);
    EXPECT_EQ(card->buttons()[1]->toolTip(), u"Replace the selection with this"_s);
    EXPECT_GT(card->buttons()[1]->x(), card->buttons()[0]->x());
    EXPECT_EQ(card->buttons()[1]->data().theme.tint, ActionTheme::edit.tint);

    QTest::mouseClick(card->buttons()[1], Qt::LeftButton, {}, card->buttons()[1]->rect().center());
    QTest::mouseClick(card->buttons()[0], Qt::LeftButton, {}, card->buttons()[0]->rect().center());
    EXPECT_EQ(pressed, (std::vector {Action::insert, Action::copy}));

    auto* close = card->findChild<HUDControlButton*>();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->accessibleName(), u"Close"_s);
    QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
    EXPECT_EQ(closes, 1);
}

TEST_F(ResultCardTest, ReturnInsertsAndCtrlCCopies)
{
    const auto card = make({Action::copy, Action::insert});
    card->show();
    card->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(card.get()));

    QTest::keyClick(card.get(), Qt::Key_Return);
    QTest::keyClick(card.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(pressed, (std::vector {Action::insert, Action::copy}));

    // Without Insert, Return does nothing.
    pressed.clear();
    card->setData({u"Answer"_s, u"sparkles"_s, ActionTheme::ask, u"Text"_s, {Action::copy}, u"Fn"_s});
    QTest::keyClick(card.get(), Qt::Key_Return);
    QTest::keyClick(card.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(pressed, std::vector {Action::copy});
}

TEST_F(ResultCardTest, TheHintNamesTheDismissKey)
{
    EXPECT_EQ(make({})->hintLabel()->text(), u"Fn or Esc to close"_s);
    EXPECT_EQ(ResultCard::dismissHint(QString()), u" or Esc to close"_s);
    EXPECT_EQ(make({})->hintLabel()->textFormat(), Qt::PlainText);
}

TEST_F(ResultCardTest, OutsideTextIsShownAsPlainText)
{
    const auto card = make({}, u"<b>bold</b> & more"_s);
    card->setData({u"Q&A <b>x</b>"_s, u"sparkles"_s, ActionTheme::ask, u"<b>bold</b> & more"_s, {}, u"Fn"_s});
    EXPECT_EQ(card->titleLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(card->titleLabel()->text(), u"Q&A <b>x</b>"_s);
    EXPECT_EQ(card->textView()->toPlainText(), u"<b>bold</b> & more"_s);
}

TEST(ResultCardTextFitTest, TheTextAreaGrowsTo280PointsThenScrollsBeyondAPointOfTolerance)
{
    struct Row {
        qreal textHeight;
        ResultCard::TextFit fit;
    };
    const std::vector<Row> rows {
        {20, {20, false}},
        {279, {279, false}},
        {280, {280, false}},
        {280.5, {280, false}},
        {281, {280, false}},
        {281.5, {280, true}},
        {300, {280, true}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.textHeight);
        EXPECT_EQ(ResultCard::fitText(row.textHeight), row.fit);
    }
}

TEST_F(ResultCardTest, LongTextScrollsInA280PointAreaWhileShortTextDoesNot)
{
    const auto shortCard = make({Action::copy}, u"One line"_s);
    EXPECT_FALSE(shortCard->overflows());
    EXPECT_LT(shortCard->textView()->height(), 280);
    EXPECT_EQ(shortCard->textView()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    QStringList lines;
    for (int i = 0; i < 60; ++i)
        lines.append(u"Line %1 of a long answer"_s.arg(i));
    const auto longCard = make({Action::copy}, lines.join(u'\n'));
    EXPECT_TRUE(longCard->overflows());
    EXPECT_EQ(longCard->textView()->height(), 280);
    EXPECT_EQ(longCard->textView()->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_GT(longCard->sizeHint().height(), shortCard->sizeHint().height());
}

TEST_F(ResultCardTest, IsAlways480PointsWide)
{
    EXPECT_EQ(make({})->sizeHint().width(), 480);
    EXPECT_EQ(make({Action::copy, Action::insert}, QString(3000, u'x'))->sizeHint().width(), 480);
}

} // namespace
} // namespace ondrila
