#include "ui/design/ondrila_button.h"

#include "ui/design/ondrila_color.h"
#include "ui/design/ondrila_palette.h"
#include "ui/design/spring.h"

#include "tests/ui/support/render.h"

#include <QTest>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

ButtonLook lookOf(ButtonStyle style, Appearance appearance, qreal pressed, bool enabled,
                  ButtonRole role = ButtonRole::none)
{
    return buttonLook(style, role, appearance, ondrilaPalette(appearance), pressed, enabled);
}

TEST(ButtonStyleTest, PrimaryIsAnInkCapsuleThatDimsAndShrinksWhenPressed)
{
    const ButtonLook light = lookOf(ButtonStyle::primary, Appearance::light, 0, true);
    EXPECT_EQ(light.fill, QColor(0x0A0A0A));
    EXPECT_EQ(light.label, QColor(Qt::white));
    EXPECT_EQ(light.textStyle, TextStyle::body);
    EXPECT_EQ(light.weight, QFont::DemiBold);
    EXPECT_EQ(light.horizontalPadding, 22);
    EXPECT_EQ(light.minimumHeight, 40);
    EXPECT_EQ(light.scale, 1);

    const ButtonLook dark = lookOf(ButtonStyle::primary, Appearance::dark, 0, true);
    EXPECT_EQ(dark.fill, QColor(Qt::white));
    EXPECT_EQ(dark.label, QColor(Qt::black));

    const ButtonLook pressed = lookOf(ButtonStyle::primary, Appearance::dark, 1, true);
    EXPECT_NEAR(pressed.fill.alphaF(), 0.82, 1e-3);
    EXPECT_DOUBLE_EQ(pressed.scale, 0.98);

    const ButtonLook disabled = lookOf(ButtonStyle::primary, Appearance::light, 0, false);
    EXPECT_DOUBLE_EQ(disabled.opacity, 0.35);
    EXPECT_EQ(disabled.fill, light.fill); // still shows its capsule
}

TEST(ButtonStyleTest, SecondaryLinkInsetAndGlassLooks)
{
    for (Appearance appearance : {Appearance::light, Appearance::dark}) {
        SCOPED_TRACE(appearance == Appearance::dark ? "dark" : "light");
        const QColor text = ondrilaPalette(appearance).color(QPalette::WindowText);

        const ButtonLook secondary = lookOf(ButtonStyle::secondary, appearance, 0, true);
        EXPECT_EQ(secondary.horizontalPadding, 18);
        EXPECT_EQ(secondary.minimumHeight, 40);
        EXPECT_EQ(secondary.weight, QFont::Medium);
        EXPECT_EQ(secondary.fill.alpha(), 0);
        EXPECT_EQ(secondary.outline, OndrilaColor::stroke.resolved(appearance));
        EXPECT_EQ(secondary.label, text);
        EXPECT_EQ(lookOf(ButtonStyle::secondary, appearance, 1, true).fill,
                  OndrilaColor::fillPressed.resolved(appearance));
        EXPECT_EQ(lookOf(ButtonStyle::secondary, appearance, 1, true).scale, 1);
        EXPECT_DOUBLE_EQ(lookOf(ButtonStyle::secondary, appearance, 0, false).opacity, 0.35);

        const ButtonLook link = lookOf(ButtonStyle::link, appearance, 0, true);
        EXPECT_EQ(link.label, OndrilaColor::ink.resolved(appearance));
        EXPECT_TRUE(link.underline);
        EXPECT_FALSE(link.textStyle); // the surrounding size
        EXPECT_EQ(link.weight, QFont::DemiBold);
        EXPECT_EQ(link.horizontalPadding, 0);
        EXPECT_EQ(link.minimumHeight, 0);
        EXPECT_EQ(link.fill.alpha(), 0);
        EXPECT_DOUBLE_EQ(lookOf(ButtonStyle::link, appearance, 0, false).opacity, 0.35);
        EXPECT_DOUBLE_EQ(lookOf(ButtonStyle::link, appearance, 1, false).opacity, 0.6); // pressed wins
        EXPECT_DOUBLE_EQ(lookOf(ButtonStyle::link, appearance, 1, true).opacity, 0.6);

        const ButtonLook inset = lookOf(ButtonStyle::inset, appearance, 0, true);
        EXPECT_EQ(inset.textStyle, TextStyle::callout);
        EXPECT_EQ(inset.weight, QFont::Medium);
        EXPECT_EQ(inset.horizontalPadding, 14);
        EXPECT_EQ(inset.minimumHeight, 28);
        EXPECT_EQ(inset.fill, OndrilaColor::fill.resolved(appearance));
        EXPECT_EQ(inset.label, text);
        EXPECT_EQ(lookOf(ButtonStyle::inset, appearance, 1, true).fill, OndrilaColor::fillPressed.resolved(appearance));
        const ButtonLook disabled = lookOf(ButtonStyle::inset, appearance, 1, false);
        EXPECT_DOUBLE_EQ(disabled.opacity, 0.4);
        EXPECT_EQ(disabled.fill, inset.fill); // its resting fill, pressed or not

        // Only the destructive role turns the label red; fills and measures stay.
        EXPECT_EQ(lookOf(ButtonStyle::inset, appearance, 0, true, ButtonRole::cancel), inset);
        ButtonLook destructive = lookOf(ButtonStyle::inset, appearance, 0, true, ButtonRole::destructive);
        EXPECT_EQ(destructive.label, appearance == Appearance::dark ? QColor(0xFF453A) : QColor(0xFF3B30));
        destructive.label = inset.label;
        EXPECT_EQ(destructive, inset);

        EXPECT_EQ(lookOf(ButtonStyle::glass, appearance, 0, true).fill, OndrilaColor::fill.resolved(appearance));
        const ButtonLook prominent = lookOf(ButtonStyle::glassProminent, appearance, 0, true);
        EXPECT_EQ(prominent.fill, OndrilaColor::blue.resolved(appearance));
        EXPECT_EQ(prominent.label, QColor(Qt::white));
        EXPECT_LT(lookOf(ButtonStyle::glassProminent, appearance, 1, true).fill.alphaF(), 1);
    }
}

TEST(OndrilaButtonTest, CapsuleStylesKeepTheirMinimumHeightWhateverTheLabel)
{
    struct Row {
        ButtonStyle style;
        int minimumHeight;
        int padding;
    };
    const std::vector<Row> rows {{ButtonStyle::primary, 40, 22}, {ButtonStyle::secondary, 40, 18},
                                 {ButtonStyle::inset, 28, 14},   {ButtonStyle::glass, 28, 14},
                                 {ButtonStyle::glassProminent, 28, 14}};
    for (const Row& row : rows) {
        for (const QString& title : {QString(), u"Go"_s, u"A much longer title than any button has"_s}) {
            SCOPED_TRACE(title.toStdString());
            const OndrilaButton button({title, {}, row.style});
            EXPECT_GE(button.sizeHint().height(), row.minimumHeight);
            EXPECT_GE(button.sizeHint().width(), 2 * row.padding);
        }
    }
    const OndrilaButton withSymbol({u"New Action"_s, u"plus"_s, ButtonStyle::primary});
    const OndrilaButton without({u"New Action"_s, {}, ButtonStyle::primary});
    EXPECT_GT(withSymbol.sizeHint().width(), without.sizeHint().width());
}

TEST(OndrilaButtonTest, APrimaryPressEasesOutOverTwelveHundredthsAndReleasingReverses)
{
    OndrilaButton button({u"Continue"_s, {}, ButtonStyle::primary});
    button.resize(button.sizeHint());
    const QPoint centre = button.rect().center();

    QTest::mousePress(&button, Qt::LeftButton, {}, centre);
    const QVariantAnimation& animation = button.pressAnimation();
    EXPECT_EQ(animation.state(), QAbstractAnimation::Running);
    EXPECT_EQ(animation.duration(), 120);
    EXPECT_EQ(animation.easingCurve(), quickEaseOut().curve);
    EXPECT_EQ(animation.endValue().toReal(), 1.0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return button.pressProgress() == 1; }));
    EXPECT_DOUBLE_EQ(button.look().scale, 0.98);
    EXPECT_NEAR(button.look().fill.alphaF(), 0.82, 1e-3);

    QTest::mouseRelease(&button, Qt::LeftButton, {}, centre);
    EXPECT_EQ(animation.endValue().toReal(), 0.0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return button.pressProgress() == 0; }));
    EXPECT_DOUBLE_EQ(button.look().scale, 1);
}

TEST(OndrilaButtonTest, OtherStylesShowThePressAtOnce)
{
    OndrilaButton button({u"Cancel"_s, {}, ButtonStyle::secondary});
    button.resize(button.sizeHint());
    QTest::mousePress(&button, Qt::LeftButton, {}, button.rect().center());
    EXPECT_EQ(button.pressProgress(), 1);
    EXPECT_EQ(button.look().fill, OndrilaColor::fillPressed.resolved(Appearance::light));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, button.rect().center());
    EXPECT_EQ(button.pressProgress(), 0);
}

TEST(OndrilaButtonTest, ClicksInsideTheCapsuleActAndTheTitleIsPlainText)
{
    OndrilaButton button({u"Save & Close"_s, {}, ButtonStyle::inset});
    button.resize(button.sizeHint());
    int clicks = 0;
    QObject::connect(&button, &QAbstractButton::clicked, [&] { ++clicks; });
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(button.width() / 2, 2));
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(1, 1)); // outside the rounded corner
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button.accessibleName(), u"Save & Close"_s);
    EXPECT_TRUE(button.shortcut().isEmpty());
}

TEST(OndrilaButtonTest, ADisabledPrimaryDrawsItsFillAtThirtyFivePercent)
{
    for (Appearance appearance : {Appearance::light, Appearance::dark}) {
        OndrilaButton button({u"Continue"_s, {}, ButtonStyle::primary});
        test::RenderOptions options;
        options.appearance = appearance;
        const QColor enabled = test::pixelAt(test::render(button, options), QPoint(12, 20));
        button.setEnabled(false);
        const QColor disabled = test::pixelAt(test::render(button, options), QPoint(12, 20));
        EXPECT_EQ(enabled.alpha(), 255);
        EXPECT_NEAR(disabled.alpha(), 0.35 * 255, 2);
        EXPECT_NEAR(disabled.red(), appearance == Appearance::dark ? 255 : 10, 3);
    }
}

} // namespace
} // namespace ondrila
