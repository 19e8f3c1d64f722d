#include "ui/design/history_row.h"

#include "ui/design/line_limited_label.h"
#include "ui/design/symbol_button.h"
#include "ui/design/symbol_tile.h"
#include "ui/design/text_label.h"

#include "tests/app/panels/clock_sleeper.h"
#include "tests/ui/support/render.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QEnterEvent>
#include <QLayout>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

const QString longOutput = u"Thanks for the notes from Tuesday. I moved the launch to Thursday so the team has time "
                           "for a last review, and I asked design for the final screenshots. Marketing will send "
                           "the announcement in the morning, and support has the new help pages ready to go. "
                           "Let me know if anything else should move with it & I'll update the plan."_s;

struct RowFixture {
    int copies = 0;
    int deletes = 0;
    test::ClockSleeper sleeper;
    std::unique_ptr<HistoryRow> row;

    explicit RowFixture(QString output = longOutput)
    {
        row = std::make_unique<HistoryRow>(
            HistoryRow::Data {ActionTheme::dictate, std::move(output), u"Dictation · 2:14 PM · 54 words"_s},
            HistoryRow::Callbacks {[this] { ++copies; }, [this] { ++deletes; }}, sleeper.function());
        row->resize(360, row->heightForWidth(360));
        row->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(row.get()));
        hover(false); // wherever the pointer was when the row came up
        settle();
    }

    void settle()
    {
        for (int pass = 0; pass < 3; ++pass) {
            QCoreApplication::processEvents();
            row->resize(row->width(), row->layout()->totalHeightForWidth(row->width()));
        }
    }

    void hover(bool inside)
    {
        if (inside) {
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            QCoreApplication::sendEvent(row.get(), &enter);
        } else {
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(row.get(), &leave);
        }
    }

    bool buttonsShown() const { return !row->copyButton()->parentWidget()->isHidden(); }
};

TEST(HistoryRowTest, ANewRowShowsThreeLinesAndTheCaptionAndKeepsThePlaceOfItsHiddenButtons)
{
    RowFixture fixture;
    HistoryRow& row = *fixture.row;
    EXPECT_FALSE(row.isHovered());
    EXPECT_FALSE(row.isExpanded());
    EXPECT_FALSE(row.isCopied());
    EXPECT_EQ(row.outputLabel()->shownLineCount(), 3);
    EXPECT_TRUE(row.outputLabel()->text().endsWith(u'…'));
    EXPECT_EQ(row.outputLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(row.captionLabel()->text(), u"Dictation · 2:14 PM · 54 words"_s);
    EXPECT_GT(row.captionLabel()->geometry().top(), row.outputLabel()->geometry().bottom());
    EXPECT_FALSE(fixture.buttonsShown());

    // Showing the buttons moves nothing else.
    const QRect textBefore = row.outputLabel()->geometry();
    fixture.hover(true);
    fixture.settle();
    EXPECT_TRUE(fixture.buttonsShown());
    EXPECT_EQ(row.outputLabel()->geometry(), textBefore);
    EXPECT_GE(row.copyButton()->parentWidget()->geometry().left() - textBefore.right(),
              HistoryRow::spacerMinimum + 2 * HistoryRow::spacing - 1);
    fixture.hover(false);
    EXPECT_FALSE(fixture.buttonsShown());
}

TEST(HistoryRowTest, AClickExpandsAndCollapsesButSelectingTextDoesNot)
{
    RowFixture fixture;
    HistoryRow& row = *fixture.row;
    const int collapsedHeight = row.height();

    QTest::mouseClick(&row, Qt::LeftButton, {}, QPoint(row.width() - 2, row.height() - 2));
    fixture.settle();
    EXPECT_TRUE(row.isExpanded());
    EXPECT_EQ(row.outputLabel()->text(), longOutput);
    EXPECT_GT(row.outputLabel()->shownLineCount(), 3);
    EXPECT_GT(row.height(), collapsedHeight);

    // A click on the output itself toggles too.
    QTest::mouseClick(row.outputLabel(), Qt::LeftButton, {}, QPoint(10, 5));
    fixture.settle();
    EXPECT_FALSE(row.isExpanded());
    EXPECT_EQ(row.outputLabel()->shownLineCount(), 3);

    // A drag over the output selects and leaves the row as it is.
    QLabel* output = row.outputLabel();
    const QPointF from(2, 5), to(120, 5);
    QMouseEvent press(QEvent::MouseButtonPress, from, output->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(output, &press);
    QMouseEvent move(QEvent::MouseMove, to, output->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(output, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, output->mapToGlobal(to), Qt::LeftButton, Qt::NoButton, {});
    QCoreApplication::sendEvent(output, &release);
    EXPECT_TRUE(output->hasSelectedText());
    EXPECT_FALSE(row.isExpanded());
}

TEST(HistoryRowTest, CopyConfirmsForOneAndAHalfSecondsFromEveryPlaceItIsOffered)
{
    const std::vector<std::pair<const char*, std::function<void(HistoryRow&)>>> sources {
        {"button", [](HistoryRow& row) { row.copyButton()->click(); }},
        {"context menu", [](HistoryRow& row) { row.contextMenu()->actions().at(0)->trigger(); }},
        {"accessibility",
         [](HistoryRow& row) {
             QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&row);
             ASSERT_NE(accessible->actionInterface(), nullptr);
             EXPECT_EQ(accessible->actionInterface()->actionNames(), (QStringList {u"Copy"_s, u"Delete"_s}));
             accessible->actionInterface()->doAction(u"Copy"_s);
         }},
    };
    for (const auto& [name, copy] : sources) {
        SCOPED_TRACE(name);
        RowFixture fixture;
        HistoryRow& row = *fixture.row;
        SymbolButton& button = *row.copyButton();
        EXPECT_EQ(button.accessibleName(), u"Copy"_s);

        copy(row);
        EXPECT_EQ(fixture.copies, 1);
        EXPECT_EQ(fixture.deletes, 0);
        EXPECT_TRUE(row.isCopied());
        EXPECT_EQ(button.data().symbol, u"checkmark"_s);
        EXPECT_EQ(button.accessibleName(), u"Copied"_s);
        EXPECT_EQ(button.toolTip(), u"Copy"_s);
        EXPECT_TRUE(fixture.buttonsShown()); // without the pointer

        fixture.sleeper.advance(1499ms);
        EXPECT_TRUE(row.isCopied());
        fixture.sleeper.advance(1ms);
        EXPECT_FALSE(row.isCopied());
        EXPECT_EQ(button.data().symbol, u"doc.on.doc"_s);
        EXPECT_EQ(button.accessibleName(), u"Copy"_s);
        EXPECT_EQ(button.toolTip(), u"Copy"_s);
        EXPECT_FALSE(fixture.buttonsShown());
    }
}

TEST(HistoryRowTest, ASecondCopyDoesNotLengthenTheFirstConfirmation)
{
    RowFixture fixture;
    fixture.row->copy();
    fixture.sleeper.advance(1000ms);
    fixture.row->copy();
    EXPECT_EQ(fixture.copies, 2);
    fixture.sleeper.advance(500ms);
    EXPECT_FALSE(fixture.row->isCopied());
}

TEST(HistoryRowTest, DeleteRunsOnlyOnDeleteFromEveryPlaceAndTheRowMayGoInIt)
{
    const std::vector<std::pair<const char*, std::function<void(HistoryRow&)>>> sources {
        {"button", [](HistoryRow& row) { row.deleteButton()->click(); }},
        {"context menu", [](HistoryRow& row) { row.contextMenu()->actions().at(1)->trigger(); }},
        {"accessibility",
         [](HistoryRow& row) {
             QAccessible::queryAccessibleInterface(&row)->actionInterface()->doAction(u"Delete"_s);
         }},
    };
    for (const auto& [name, remove] : sources) {
        SCOPED_TRACE(name);
        RowFixture fixture;
        EXPECT_EQ(fixture.row->deleteButton()->accessibleName(), u"Delete"_s);
        EXPECT_EQ(fixture.row->deleteButton()->toolTip(), u"Delete"_s);
        remove(*fixture.row);
        QCoreApplication::processEvents();
        EXPECT_EQ(fixture.deletes, 1);
        EXPECT_EQ(fixture.copies, 0);
        EXPECT_FALSE(fixture.row->isCopied());
        EXPECT_FALSE(fixture.row->isExpanded());
    }

    // The caller may delete the row at once when asked.
    test::ClockSleeper sleeper;
    QPointer<HistoryRow> row;
    row = new HistoryRow({ActionTheme::ask, u"Hi"_s, u"Ask"_s}, {{}, [&] { delete row.data(); }}, sleeper.function());
    row->deleteButton()->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(row.isNull());
}

TEST(HistoryRowTest, ARowDeletedDuringItsConfirmationIsSimplyGone)
{
    auto fixture = std::make_unique<RowFixture>();
    fixture->row->copy();
    fixture->row.reset();
    fixture->sleeper.advance(1500ms);
    EXPECT_EQ(fixture->copies, 1);
}

TEST(HistoryRowTest, TheTileFollowsTheThemeAndTheRowIsOneAccessibleElement)
{
    for (Appearance appearance : {Appearance::light, Appearance::dark}) {
        for (const ActionTheme& theme : {ActionTheme::dictate, ActionTheme::edit, ActionTheme::ask}) {
            test::ClockSleeper sleeper;
            HistoryRow row({theme, u"Fix & ship"_s, u"Edit · now"_s}, {}, sleeper.function());
            EXPECT_EQ(row.tile()->data().symbol, theme.symbol.toString());
            test::RenderOptions options;
            options.appearance = appearance;
            const QImage image = test::render(*row.tile(), options);
            const QColor wash = test::pixelAt(image, QPoint(2, HistoryRow::tileSize / 2));
            EXPECT_NEAR(wash.alphaF(), theme.softTint(appearance).alphaF(), 0.01);
            const QColor expected = theme.tint.resolved(appearance);
            // At 16 % the eight-bit channels keep only about 40 steps.
            EXPECT_NEAR(wash.redF(), expected.redF(), 0.05);
            EXPECT_NEAR(wash.greenF(), expected.greenF(), 0.05);

            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&row);
            EXPECT_EQ(accessible->text(QAccessible::Name), u"Fix & ship, Edit · now"_s);
            EXPECT_TRUE(QAccessible::queryAccessibleInterface(row.tile())->state().invisible);
        }
    }
}

} // namespace
} // namespace ondrila
