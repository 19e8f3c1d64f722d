#include "ui/design/symbol_picker.h"

#include "ui/design/action_symbols.h"
#include "ui/design/action_theme.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/symbol_icon.h"

#include "tests/ui/support/render.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QHash>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

QStringList allSymbols()
{
    QStringList names;
    for (QStringView name : ActionSymbols::all)
        names.append(name.toString());
    return names;
}

TEST(SymbolPickerTest, ThirtyUniqueNamesEachWithAPictureOfItsOwn)
{
    const QStringList names = allSymbols();
    ASSERT_EQ(names.size(), 30);
    EXPECT_EQ(names.front(), u"sparkles"_s);
    EXPECT_EQ(names.back(), u"star"_s);
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 30);

    QHash<QByteArray, QString> pictures;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(isKnownSymbol(name));
        const QImage image = symbolPixmap(name, QSize(24, 24), Qt::black, 1).toImage();
        const QByteArray bytes(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
        EXPECT_FALSE(pictures.contains(bytes)) << "drawn like " << pictures.value(bytes).toStdString();
        pictures.insert(bytes, name);
    }
}

TEST(SymbolPickerTest, TheGridIsTenColumnsAtTheLeftEdge)
{
    SymbolPicker picker(allSymbols(), u"sparkles"_s, {});
    EXPECT_EQ(picker.sizeHint(), QSize(376, 110));

    QStringList twentyFive = allSymbols().mid(0, 25);
    QWidget frame;
    auto* layout = new QVBoxLayout(&frame);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* short_ = new SymbolPicker(twentyFive, {}, {});
    layout->addWidget(short_);
    frame.resize(600, 200);
    layout->activate();
    EXPECT_EQ(short_->sizeHint(), QSize(376, 110));
    EXPECT_EQ(short_->tiles()[9]->geometry(), QRect(9 * 38, 0, 34, 34));
    EXPECT_EQ(short_->tiles()[20]->geometry(), QRect(0, 2 * 38, 34, 34));
    EXPECT_EQ(short_->tiles()[24]->geometry(), QRect(4 * 38, 2 * 38, 34, 34));
    EXPECT_EQ(short_->tiles()[0]->mapTo(&frame, QPoint(0, 0)).x(), 0);
}

TEST(SymbolPickerTest, TheSelectionHighlightsItsTileAndAClickWritesTheTilesName)
{
    std::vector<QString> writes;
    for (const QString& selection : {QString(), u"trash"_s, u"Sparkles"_s}) {
        SCOPED_TRACE(selection.toStdString());
        SymbolPicker picker(allSymbols(), selection, [&](const QString& name) { writes.push_back(name); });
        for (const SymbolPickerTile* tile : picker.tiles())
            EXPECT_FALSE(tile->isSelected());
    }
    EXPECT_TRUE(writes.empty());

    SymbolPicker picker(allSymbols(), u"lightbulb"_s, [&](const QString& name) { writes.push_back(name); });
    SymbolPickerTile* lightbulb = picker.tiles()[21];
    SymbolPickerTile* globe = picker.tiles()[23];
    EXPECT_TRUE(lightbulb->isSelected());
    QTest::mouseClick(globe, Qt::LeftButton, {}, QPoint(17, 17));
    EXPECT_EQ(writes, std::vector<QString> {u"globe"_s});
    EXPECT_TRUE(globe->isSelected());
    EXPECT_FALSE(lightbulb->isSelected());
    QTest::mouseClick(globe, Qt::LeftButton, {}, QPoint(17, 17));
    EXPECT_EQ(writes, (std::vector<QString> {u"globe"_s, u"globe"_s}));
    QTest::mouseClick(globe, Qt::LeftButton, {}, QPoint(1, 1)); // outside the circle
    EXPECT_EQ(writes.size(), 2u);

    picker.setSelection(u"flag"_s); // chosen elsewhere
    EXPECT_TRUE(picker.tiles()[28]->isSelected());
    EXPECT_FALSE(globe->isSelected());
    EXPECT_EQ(writes.size(), 2u);
}

TEST(SymbolPickerTest, TheSelectedTileTakesTheEditColoursInBothAppearances)
{
    for (Appearance appearance : {Appearance::light, Appearance::dark}) {
        SymbolPicker picker({u"sparkles"_s, u"star"_s}, u"star"_s, {});
        test::RenderOptions options;
        options.appearance = appearance;
        const QImage image = test::render(picker, options);
        EXPECT_EQ(test::pixelAt(image, QPoint(38 + 17, 4)).rgba(), ActionTheme::edit.tint.resolved(appearance).rgba());
        const QColor resting = test::pixelAt(image, QPoint(17, 4));
        EXPECT_NEAR(resting.alphaF(), OndrilaColor::fill.resolved(appearance).alphaF(), 0.01);
    }
}

TEST(SymbolPickerTest, TilesAreNamedButtonsInAGroupNamedIcon)
{
    SymbolPicker picker(allSymbols(), u"chevron.left.forwardslash.chevron.right"_s, {});
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(&picker);
    EXPECT_EQ(group->role(), QAccessible::Grouping);
    EXPECT_EQ(group->text(QAccessible::Name), u"Icon"_s);
    EXPECT_EQ(group->childCount(), 30);

    QAccessibleInterface* code = QAccessible::queryAccessibleInterface(picker.tiles()[12]);
    EXPECT_EQ(code->role(), QAccessible::Button);
    EXPECT_EQ(code->text(QAccessible::Name), u"chevron left forwardslash chevron right"_s);
    EXPECT_TRUE(code->state().selected);
    QAccessibleInterface* star = QAccessible::queryAccessibleInterface(picker.tiles()[29]);
    EXPECT_EQ(star->text(QAccessible::Name), u"star"_s);
    EXPECT_FALSE(star->state().selected);
}

} // namespace
} // namespace ondrila
