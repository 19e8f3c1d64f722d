#include "ui/design/ondrila_field_modifier.h"

#include "ui/design/ondrila_color.h"
#include "ui/design/spring.h"

#include "tests/ui/support/render.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using Shape = OndrilaFieldModifier::Shape;

// A page with a one-line and a multi-line field, each in its chrome.
class FieldPage : public QWidget {
public:
    QLineEdit* line = new QLineEdit;
    QPlainTextEdit* text = new QPlainTextEdit;
    OndrilaFieldModifier* lineChrome;
    OndrilaFieldModifier* textChrome;

    FieldPage()
    {
        auto* layout = new QVBoxLayout(this);
        line->setPlaceholderText(u"Add a word or name, or paste a list"_s);
        lineChrome = fieldChrome(line);
        textChrome = fieldChrome(text);
        layout->addWidget(lineChrome);
        layout->addWidget(textChrome);
        resize(360, 200);
    }
};

TEST(OndrilaFieldModifierTest, MeasuresOfEachShape)
{
    const auto capsule = OndrilaFieldModifier::metrics(Shape::capsule);
    EXPECT_EQ(capsule.outline, RoundedShape::capsule());
    EXPECT_EQ(capsule.horizontalPadding, 14);
    EXPECT_EQ(capsule.verticalPadding, 8);
    EXPECT_EQ(capsule.minimumHeight, 40);
    const auto multiline = OndrilaFieldModifier::metrics(Shape::multiline);
    EXPECT_EQ(multiline.outline, RoundedShape::rounded(12));
    EXPECT_EQ(multiline.horizontalPadding, 10);
    EXPECT_EQ(multiline.minimumHeight, 0);
}

TEST(OndrilaFieldModifierTest, ACapsuleIsFortyHighWithItsTextFourteenFromTheEdge)
{
    FieldPage page;
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    EXPECT_GE(page.lineChrome->height(), 40);
    EXPECT_FALSE(page.line->hasFrame());
    page.line->setText(u"Ondrila"_s);
    page.line->setCursorPosition(0);
    const int textLeft = page.line->mapTo(page.lineChrome, page.line->inputMethodQuery(Qt::ImCursorRectangle).toRect().center()).x();
    EXPECT_NEAR(textLeft, 14, 1);
}

TEST(OndrilaFieldModifierTest, AMultilineFieldIsAsHighAsItsEditorPlusItsPadding)
{
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    auto* text = new QPlainTextEdit;
    text->setFixedHeight(64);
    OndrilaFieldModifier* chrome = fieldChrome(text);
    layout->addWidget(chrome);
    layout->addStretch();
    page.resize(300, 300);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    EXPECT_EQ(chrome->height(), 64 + 16);
    EXPECT_EQ(text->x(), 10);
}

TEST(OndrilaFieldModifierTest, FocusFadesOnlyTheOutlineAndEachFieldKeepsItsOwn)
{
    FieldPage page;
    page.show();
    QApplication::setActiveWindow(&page);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    const QColor rest = OndrilaColor::stroke.resolved(Appearance::light);
    const QColor focused = OndrilaColor::textTertiary(page.palette());
    EXPECT_EQ(page.lineChrome->outlineColor(), rest);
    const QRect geometry = page.lineChrome->geometry();

    page.line->setFocus(Qt::MouseFocusReason);
    const QVariantAnimation& animation = page.lineChrome->focusAnimation();
    EXPECT_EQ(animation.duration(), 120);
    EXPECT_EQ(animation.easingCurve(), quickEaseOut().curve);
    ASSERT_TRUE(QTest::qWaitFor([&] { return animation.state() == QAbstractAnimation::Stopped; }));
    EXPECT_EQ(page.lineChrome->outlineColor().rgba(), focused.rgba());
    EXPECT_EQ(page.textChrome->outlineColor(), rest);
    EXPECT_EQ(page.lineChrome->geometry(), geometry);

    page.text->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return animation.state() == QAbstractAnimation::Stopped; }));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return page.textChrome->focusAnimation().state() == QAbstractAnimation::Stopped; }));
    EXPECT_EQ(page.lineChrome->outlineColor(), rest);
    EXPECT_EQ(page.textChrome->outlineColor().rgba(), focused.rgba());
}

TEST(OndrilaFieldModifierTest, TheOutlineIsOnePointInsideTheEdgeInBothStates)
{
    for (Appearance appearance : {Appearance::light, Appearance::dark}) {
        QLineEdit* line = new QLineEdit;
        std::unique_ptr<OndrilaFieldModifier> chrome(fieldChrome(line));
        test::RenderOptions options;
        options.appearance = appearance;
        options.size = QSize(200, 40);
        const QImage image = test::render(*chrome, options);
        // On the top edge, midway: the outline over the card fill in the first row, the fill alone
        // in the second.
        const QColor card = OndrilaColor::card.resolved(appearance);
        const QColor stroke = OndrilaColor::stroke.resolved(appearance);
        const auto over = [&](int base, int top) { return qRound(base + (top - base) * stroke.alphaF()); };
        const QColor edge = test::pixelAt(image, QPoint(100, 0));
        EXPECT_NEAR(edge.red(), over(card.red(), stroke.red()), 2);
        EXPECT_EQ(edge.alpha(), 255);
        EXPECT_EQ(test::pixelAt(image, QPoint(100, 1)), card);
    }
}

} // namespace
} // namespace ondrila
