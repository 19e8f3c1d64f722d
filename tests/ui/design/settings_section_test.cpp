#include "ui/design/settings_row.h"
#include "ui/design/settings_section.h"
#include "ui/design/settings_toggle.h"

#include "ui/design/ondrila_button.h"
#include "ui/design/ondrila_color.h"

#include "tests/ui/support/render.h"

#include <QLabel>
#include <QLayout>
#include <QTest>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

const QString longText = u"Audio streams to speech recognition and is gone once your text is back. "
                         u"Ondrila never saves a recording, and nothing of it stays on this computer."_s;

std::vector<QWidget*> rows(int count)
{
    std::vector<QWidget*> result;
    for (int i = 0; i < count; ++i)
        result.push_back(new SettingsRow({u"Row %1"_s.arg(i), {}}, nullptr));
    return result;
}

// Shows the widget at the width and the height its layout asks for there.
void layOut(QWidget& widget, int width = 420)
{
    widget.show();
    widget.resize(width, widget.heightForWidth(width) > 0 ? widget.heightForWidth(width) : widget.sizeHint().height());
    widget.layout()->activate();
}

TEST(SettingsSectionTest, DividersOnlyBetweenShownRows)
{
    struct Row {
        int rows;
        std::vector<int> hidden;
        int dividers;
    };
    const std::vector<Row> table {
        {0, {}, 0}, {1, {}, 0}, {3, {}, 2}, {5, {}, 4}, {3, {2}, 1}, {3, {1}, 1}, {3, {0, 1, 2}, 0},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(testing::Message() << row.rows << " rows, " << row.hidden.size() << " hidden");
        SettingsSection section({}, rows(row.rows));
        for (int index : row.hidden)
            section.rows()[std::size_t(index)]->hide();
        layOut(section);
        const std::vector<QRect> dividers = section.dividerRects();
        ASSERT_EQ(int(dividers.size()), row.dividers);
        if (row.dividers == 0)
            continue;
        // Each divider sits right under a row, never under the last row shown.
        const QWidget* last = nullptr;
        for (QWidget* r : section.rows()) {
            if (!r->isHidden())
                last = r;
        }
        const int lastTop = last->mapTo(&section, QPoint(0, 0)).y();
        for (const QRect& divider : dividers)
            EXPECT_LT(divider.top(), lastTop);
    }
}

TEST(SettingsSectionTest, DividersAreHairlinesInsetSixteenEachSide)
{
    SettingsSection section({u"General"_s, {}}, rows(3));
    layOut(section, 400);
    for (const QRect& divider : section.dividerRects()) {
        EXPECT_EQ(divider.height(), 1);
        EXPECT_EQ(divider.left(), 16);
        EXPECT_EQ(divider.right(), 400 - 16 - 1);
    }
    const QImage image = test::render(section, {Appearance::light, false, false, section.size()});
    const QRect divider = section.dividerRects().front();
    // The hairline darkens the card; the inset beside it is the card's fill.
    const QColor card = OndrilaColor::card.resolved(Appearance::light);
    EXPECT_LT(test::pixelAt(image, divider.center()).red(), card.red());
    EXPECT_EQ(test::pixelAt(image, QPoint(8, divider.top())), card);
}

TEST(SettingsSectionTest, MissingTitleAndFooterTakeNoSpace)
{
    SettingsSection bare({}, rows(1));
    layOut(bare);
    EXPECT_EQ(bare.card()->y(), 0);
    EXPECT_EQ(bare.card()->height(), bare.height());

    SettingsSection titled({u"Account"_s, u"Signed in as you."_s}, rows(1));
    layOut(titled);
    EXPECT_GT(titled.card()->y(), titled.titleLabel()->height());
    EXPECT_GT(titled.height(), titled.card()->geometry().bottom() + SettingsSection::spacing);
}

TEST(SettingsSectionTest, LongFootersAndDescriptionsWrapAndAreNeverCut)
{
    auto* row = new SettingsRow({u"Your voice"_s, longText}, new QLabel(u"Never stored"_s));
    SettingsSection section({u"Privacy"_s, longText}, {row});
    layOut(section, 360);

    for (QLabel* label : {section.footerLabel(), row->descriptionLabel()}) {
        const int oneLine = label->fontMetrics().lineSpacing();
        EXPECT_GT(label->height(), 2 * oneLine);
        EXPECT_GE(label->height(), label->heightForWidth(label->width()));
        EXPECT_LE(label->width(), 360);
    }
}

TEST(SettingsRowTest, PaddingAndTheControlAtTheRightEdge)
{
    auto* button = new OndrilaButton({u"Open"_s, {}, ButtonStyle::inset});
    SettingsRow row({u"Vocabulary"_s, u"The words Ondrila should spell your way."_s}, button);
    layOut(row, 420);
    EXPECT_EQ(button->geometry().right(), 420 - 16 - 1);
    EXPECT_EQ(row.titleLabel()->x(), 16);
    EXPECT_EQ(row.titleLabel()->y(), 14);
    EXPECT_EQ(button->x() - (row.titleLabel()->geometry().right() + 1), 24);
    EXPECT_EQ(row.descriptionLabel()->y(), row.titleLabel()->geometry().bottom() + 1 + 3);

    // Without a description the title stands alone, centred against the control.
    SettingsRow plain({u"Sounds"_s, {}}, new SettingsToggle(true, {}));
    layOut(plain, 420);
    EXPECT_TRUE(plain.descriptionLabel()->isHidden());
    EXPECT_NEAR(plain.titleLabel()->geometry().center().y(), plain.control()->geometry().center().y(), 1);
}

TEST(SettingsToggleTest, OneFlipReportsOnceAndTheSwitchIsNamedAfterItsRow)
{
    std::vector<bool> reported;
    auto* toggle = new SettingsToggle(false, [&](bool on) { reported.push_back(on); });
    SettingsRow row({u"Show Ondrila when I select text"_s, {}}, toggle);
    layOut(row);
    EXPECT_EQ(toggle->accessibleName(), u"Show Ondrila when I select text"_s);

    QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->rect().center());
    EXPECT_EQ(reported, std::vector<bool> {true});
    EXPECT_TRUE(toggle->isOn());
    toggle->setOn(false); // the stored value comes back: nothing is reported
    EXPECT_EQ(reported, std::vector<bool> {true});
    QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->rect().center());
    EXPECT_EQ(reported, (std::vector<bool> {true, true}));

    // A control with a name of its own keeps it.
    auto* named = new OndrilaButton({u"Remove"_s, {}, ButtonStyle::inset, ButtonRole::destructive});
    SettingsRow app({u"Terminal"_s, {}}, named);
    EXPECT_EQ(named->accessibleName(), u"Remove"_s);
}

TEST(SettingsToggleTest, AnOnSwitchIsBlue)
{
    for (Appearance appearance : {Appearance::light, Appearance::dark}) {
        SettingsToggle on(true, {});
        SettingsToggle off(false, {});
        test::RenderOptions options;
        options.appearance = appearance;
        const QPoint leftOfKnob(5, SettingsToggle::switchSize.height() / 2);
        EXPECT_EQ(test::pixelAt(test::render(on, options), leftOfKnob), OndrilaColor::blue.resolved(appearance));
        EXPECT_NE(test::pixelAt(test::render(off, options), leftOfKnob).rgb(),
                  OndrilaColor::blue.resolved(appearance).rgb());
    }
}

} // namespace
} // namespace ondrila
