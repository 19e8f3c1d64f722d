#include "ui/design/display_title.h"
#include "ui/design/eyebrow.h"
#include "ui/design/glass_card.h"
#include "ui/design/glass_look.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/text_style.h"

#include "tests/ui/support/pictures.h"
#include "tests/ui/support/render.h"

#include <QAccessible>
#include <QBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

DisplayTitle::Data title(QString lead, std::optional<QString> tail = {}, std::optional<QString> eyebrow = {})
{
    return {std::move(lead), std::move(tail), std::move(eyebrow), OndrilaColor::teal, 40};
}

TEST(DisplayTitleTest, AtFortyTracksOnePointTighterAndSetsLinesCloserAsAHeading)
{
    EXPECT_DOUBLE_EQ(DisplayTitle::tracking(40), -1);
    EXPECT_DOUBLE_EQ(DisplayTitle::lineSpacing(40), -3.2);

    const DisplayTitle display(title(u"Welcome"_s));
    const QFont font = display.title()->titleFont();
    EXPECT_EQ(font.pixelSize(), 40);
    EXPECT_EQ(font.weight(), QFont::DemiBold);
    EXPECT_EQ(font.letterSpacingType(), QFont::AbsoluteSpacing);
    EXPECT_DOUBLE_EQ(font.letterSpacing(), -1);

    QAccessibleInterface* heading = QAccessible::queryAccessibleInterface(display.title());
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->role(), QAccessible::Heading);
    EXPECT_EQ(heading->text(QAccessible::Name), u"Welcome"_s);
}

TEST(DisplayTitleTest, TitleTextJoinsLeadAndTailWithOneSpace)
{
    struct Row {
        std::optional<QString> tail;
        QString text;
    };
    const std::vector<Row> rows {
        {std::nullopt, u"Lead"_s},
        {u""_s, u"Lead "_s},
        {u"and tail"_s, u"Lead and tail"_s},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text.toStdString());
        EXPECT_EQ(DisplayTitle::titleText(u"Lead"_s, row.tail), row.text);
        EXPECT_EQ(DisplayTitle(title(u"Lead"_s, row.tail)).title()->text(), row.text);
    }
}

// Without an eyebrow the title starts at the top; an empty eyebrow still draws its capsule with
// the 16-point gap below it.
TEST(DisplayTitleTest, EyebrowAndItsGapOnlyWhenPresent)
{
    QWidget window;
    auto* bare = new DisplayTitle(title(u"Welcome"_s), &window);
    auto* empty = new DisplayTitle(title(u"Welcome"_s, {}, u""_s), &window);
    for (DisplayTitle* display : {bare, empty}) {
        display->resize(400, display->heightForWidth(400));
        display->layout()->activate();
    }
    EXPECT_EQ(bare->eyebrow(), nullptr);
    EXPECT_EQ(bare->title()->y(), 0);

    ASSERT_NE(empty->eyebrow(), nullptr);
    EXPECT_GT(empty->eyebrow()->height(), 0);
    EXPECT_GE(empty->eyebrow()->width(), Eyebrow::horizontalPadding * 2 + Eyebrow::dotSize);
    EXPECT_EQ(empty->title()->y(), empty->eyebrow()->geometry().bottom() + 1 + DisplayTitle::eyebrowSpacing);

    empty->setData(title(u"Welcome"_s));
    EXPECT_EQ(empty->eyebrow(), nullptr);
}

// A long title wraps onto several lines with the negative line spacing and gets all the height
// it needs.
TEST(DisplayTitleTest, LongTitlesWrapAndAreNeverCut)
{
    QWidget window;
    auto* display = new DisplayTitle(title(u"Write anywhere with your voice"_s,
                                           u"and let Ondrila tidy it up as you go along"_s),
                                     &window);
    const DisplayTitle single(title(u"Write"_s));
    const int lineHeight = single.title()->heightForWidth(400);

    const int lines = display->title()->lineCount(300);
    ASSERT_GE(lines, 3);
    const int height = display->title()->heightForWidth(300);
    EXPECT_NEAR(height, lines * lineHeight + (lines - 1) * DisplayTitle::lineSpacing(40), lines);

    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(display);
    window.resize(300, window.heightForWidth(300));
    column->activate();
    display->layout()->activate();
    EXPECT_EQ(display->title()->width(), 300);
    EXPECT_GE(display->title()->height(), height);
}

// Fault mended: where the tail broke its line after a word, a dot of that word's last letter showed
// in the lead's colour. Below the lead's line only the tail is drawn, so no pixel there is darker
// than the tail's colour.
TEST(DisplayTitleTest, TheTailNeverShowsInTheLeadsColour)
{
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        SCOPED_TRACE(appearance == Appearance::light ? "light" : "dark");
        DisplayTitle lead({u"One shortcut"_s, {}, {}, OndrilaColor::teal, 36});
        test::render(lead, {.appearance = appearance});
        // As wide as the lead, so the tail breaks after "to ask " and again.
        const int width = lead.title()->sizeHint().width() + 10;
        const int leadHeight = lead.title()->heightForWidth(width);

        DisplayTitle display({u"One shortcut"_s, u"to ask anything."_s, {}, OndrilaColor::teal, 36});
        const QImage image = test::render(display, {.appearance = appearance, .size = QSize(width, display.heightForWidth(width))});
        ASSERT_EQ(display.title()->lineCount(width), 3);
        const int tailAlpha = qRound(255 * foregroundOpacity(ForegroundStyle::tertiary));
        int darkest = 0;
        for (int y = leadHeight; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                darkest = std::max(darkest, image.pixelColor(x, y).alpha());
        }
        EXPECT_GT(darkest, 0) << "no tail drawn";
        EXPECT_LE(darkest, tailAlpha + 2);
    }
    DisplayTitle lead({u"One shortcut"_s, {}, {}, OndrilaColor::teal, 36});
    const int width = lead.title()->sizeHint().width() + 10;
    test::writePictures({u"display-title-line-break"_s, [width] {
                             auto* display = new DisplayTitle({u"One shortcut"_s, u"to ask anything."_s, {},
                                                               OndrilaColor::teal, 36});
                             display->setFixedWidth(width);
                             return display;
                         }});
}

// The lines laid out at a width are kept between layouts and paints; a new text, size or font
// lays them out afresh.
TEST(DisplayTitleTest, MeasuresAfreshAfterTheTitleOrFontChanges)
{
    const struct {
        const char* change;
        std::function<void(DisplayTitle&)> apply;
    } changes[] = {
        {"longer text", [](DisplayTitle& display) { display.setData(title(u"Write anywhere with your voice and more"_s)); }},
        {"larger size",
         [](DisplayTitle& display) {
             DisplayTitle::Data data = display.data();
             data.size = 60;
             display.setData(data);
         }},
        {"wider word spacing in the font",
         [](DisplayTitle& display) {
             QFont font = display.title()->font();
             font.setWordSpacing(1000);
             display.title()->setFont(font);
         }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.change);
        DisplayTitle display(title(u"Write anywhere"_s));
        const int height = display.title()->heightForWidth(600);
        const QSize hint = display.title()->sizeHint();
        change.apply(display);
        EXPECT_GT(display.title()->heightForWidth(600), height);
        EXPECT_NE(display.title()->sizeHint(), hint);
    }
}

TEST(GlassCardTest, PadsItsContentAndSpansTheOfferedWidth)
{
    QWidget window;
    auto* content = new QWidget;
    content->setFixedSize(40, 20);
    auto* card = new GlassCard(0, content, &window);
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(card);
    window.resize(300, 100);
    column->activate();
    EXPECT_EQ(card->width(), 300);
    EXPECT_EQ(content->pos(), QPoint(0, 0));

    GlassCard padded(24, new QWidget);
    padded.resize(200, 100);
    padded.layout()->activate();
    EXPECT_EQ(padded.content()->geometry(), QRect(24, 24, 152, 52));
}

// A forced reduce-transparency environment draws the opaque look though the desktop's setting is
// off; without it the card is translucent.
TEST(GlassCardTest, ForcedReduceTransparencyIsOpaque)
{
    for (bool forced : {false, true}) {
        SCOPED_TRACE(forced ? "forced" : "not forced");
        GlassCard card(16, new QWidget);
        test::RenderOptions options;
        options.reduceTransparency = forced;
        options.size = QSize(200, 80);
        const QImage image = test::render(card, options);
        const QColor centre = test::pixelAt(image);
        if (forced) {
            EXPECT_EQ(centre.alpha(), 255);
            EXPECT_EQ(centre.rgb(), OndrilaColor::glassFallback.resolved(Appearance::light).rgb());
        } else {
            EXPECT_LT(centre.alpha(), 255);
        }
        EXPECT_FALSE(viewEnvironment(card).reduceTransparency);
    }
}

} // namespace
} // namespace ondrila
