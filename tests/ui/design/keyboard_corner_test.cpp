#include "ui/design/keyboard_corner.h"
#include "ui/design/ondrila_color.h"

#include "tests/ui/support/render.h"

#include <QAccessible>
#include <QTest>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using Key = KeyboardCorner::Key;
using Look = KeyboardCorner::KeyLook;

TEST(KeyboardCornerTest, KeysOfKeyCodes)
{
    const std::vector<std::pair<quint16, std::optional<Key>>> rows {
        {59, Key::control}, {63, Key::fn}, {55, Key::leftCommand}, {58, Key::leftOption},
        {61, Key::rightOption}, {62, Key::rightControl},
        {54, std::nullopt}, // Right Super has no key
        {56, std::nullopt}, {57, std::nullopt}, {60, std::nullopt}, {49, std::nullopt}, {53, std::nullopt},
        {64, std::nullopt}, {0, std::nullopt},
    };
    for (const auto& [keyCode, key] : rows)
        EXPECT_EQ(KeyboardCorner::keyFromKeyCode(keyCode), key) << keyCode;
}

TEST(KeyboardCornerTest, GeometryAtUnit54)
{
    const qreal u = 54;
    const qreal g = KeyboardCorner::gap(u);
    EXPECT_DOUBLE_EQ(KeyboardCorner::keyWidth(1.25, u), 1.25 * u);
    EXPECT_DOUBLE_EQ(KeyboardCorner::keyWidth(2.3, u), 2.3 * u + g);
    EXPECT_DOUBLE_EQ(KeyboardCorner::keyWidth(5, u), 5 * u + 4 * g);

    const qreal width = KeyboardCorner::rowWidth(u);
    EXPECT_NEAR(width, 12.7 * u, 1e-9);
    EXPECT_NEAR(KeyboardCorner::keysWidth(KeyboardCorner::row(3), u), width, 1e-9);
    EXPECT_NEAR(KeyboardCorner::keysWidth(KeyboardCorner::row(1), u) - width, 0.3 * u, 1e-9);

    const QSizeF plate = KeyboardCorner::plateSize(u);
    EXPECT_NEAR(plate.width(), 705.24, 1e-9);
    EXPECT_NEAR(plate.height(), 254.88, 1e-9);
    EXPECT_EQ(KeyboardCorner({{}, {}, ActionTheme::dictate, u}).sizeHint(), QSize(705, 255));
}

TEST(KeyboardCornerTest, ModifierRowHasOneWordPerKey)
{
    std::vector<QString> legends;
    for (const KeyboardCorner::RowKey& key : KeyboardCorner::row(3))
        legends.push_back(key.legend);
    EXPECT_EQ(legends, (std::vector<QString> {u"ctrl"_s, u"fn"_s, u"super"_s, u"alt"_s, u""_s, u"alt"_s, u"ctrl"_s}));
}

TEST(KeyboardCornerTest, KeyLooks)
{
    using Fill = Look::Fill;
    using Legend = Look::Legend;
    struct Row {
        const char* name;
        bool highlighted, pressed, reduceMotion;
        Look look;
    };
    const std::vector<Row> rows {
        {"idle", false, false, false, {Fill::resting, Legend::secondary, 1, false, false, 1, false}},
        {"highlighted", true, false, false, {Fill::highlighted, Legend::primary, 2, true, false, 1, true}},
        {"pressed", false, true, false, {Fill::tint, Legend::onTint, 1, true, true, 0.95, false}},
        {"both", true, true, false, {Fill::tint, Legend::onTint, 2, true, true, 0.95, true}},
        {"pressed, reduce motion", false, true, true, {Fill::tint, Legend::onTint, 1, true, true, 1, false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(KeyboardCorner::keyLook(row.highlighted, row.pressed, row.reduceMotion), row.look);
    }
}

TEST(KeyboardCornerTest, SideFadeTurnsForARightHandKey)
{
    EXPECT_FALSE(KeyboardCorner::fadesTowardLeading({}));
    EXPECT_FALSE(KeyboardCorner::fadesTowardLeading({Key::fn, Key::leftCommand, Key::space}));
    EXPECT_TRUE(KeyboardCorner::fadesTowardLeading({Key::rightOption}));
    EXPECT_TRUE(KeyboardCorner::fadesTowardLeading({Key::rightControl, Key::space}));
    EXPECT_TRUE(KeyboardCorner::fadesTowardLeading({Key::leftCommand, Key::rightControl}));
}

TEST(KeyboardCornerTest, ReadsAsOneElement)
{
    KeyboardCorner corner({{Key::rightControl}, {}, ActionTheme::dictate, 54});
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(&corner);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->text(QAccessible::Name), u"Keyboard"_s);
    EXPECT_EQ(element->text(QAccessible::Description), u"No key pressed"_s);
    EXPECT_EQ(element->childCount(), 0);
    corner.setData({{Key::rightControl}, {Key::rightControl}, ActionTheme::dictate, 54});
    EXPECT_EQ(element->text(QAccessible::Description), u"Key pressed"_s);
}

// A pressed key shrinks with a spring; under Reduce Motion it keeps its full size at once.
TEST(KeyboardCornerTest, PressedKeysShrinkUnlessMotionIsReduced)
{
    QWidget window;
    auto* corner = new KeyboardCorner({{Key::rightControl}, {}, ActionTheme::dictate, 54}, &window);
    corner->setData({{Key::rightControl}, {Key::rightControl}, ActionTheme::dictate, 54});
    EXPECT_EQ(corner->pressAnimation().state(), QAbstractAnimation::Running);
    EXPECT_TRUE(QTest::qWaitFor([&] { return corner->keyScale(Key::rightControl) == 0.95; }));
    EXPECT_EQ(corner->keyScale(Key::space), 1);

    ViewEnvironment environment;
    environment.reduceMotion = true;
    setViewEnvironment(window, environment);
    corner->setData({{Key::rightControl}, {Key::space}, ActionTheme::dictate, 54});
    EXPECT_EQ(corner->pressAnimation().state(), QAbstractAnimation::Stopped);
    EXPECT_EQ(corner->keyScale(Key::space), 1);
    EXPECT_EQ(corner->keyScale(Key::rightControl), 1);
}

// The space bar in the middle of the bottom row: resting, its 4 % fill; pressed, the tint.
TEST(KeyboardCornerTest, PressedKeyIsFilledWithTheTint)
{
    const qreal u = 54;
    const qreal g = KeyboardCorner::gap(u);
    const qreal inset = KeyboardCorner::plateInset(u);
    // Left of the space bar's centre, its upper part: away from any legend.
    const QPoint point(int(inset + 3 * (u + g) + 1.25 * u + g + 2.5 * u), int(inset + 3 * (u + g) + 0.3 * u));
    for (bool pressed : {false, true}) {
        SCOPED_TRACE(pressed ? "pressed" : "resting");
        test::RenderOptions options;
        options.reduceMotion = true;
        KeyboardCorner corner({{Key::space}, pressed ? std::set {Key::space} : std::set<Key> {}, ActionTheme::edit, u});
        const QColor drawn = test::pixelAt(test::render(corner, options), point);
        if (pressed) {
            EXPECT_EQ(drawn.rgb(), ActionTheme::edit.tint.resolved(Appearance::light).rgb());
        } else {
            EXPECT_LT(drawn.alpha(), 64);
        }
    }
}

} // namespace
} // namespace ondrila
