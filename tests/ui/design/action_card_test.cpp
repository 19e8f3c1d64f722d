#include "ui/design/action_card.h"

#include "ui/design/line_limited_label.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/text_label.h"

#include "tests/ui/support/render.h"

#include <QAccessible>
#include <QEnterEvent>
#include <QLabel>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

// A stage larger than any card, filled with one colour.
class BigStage : public QWidget {
public:
    QSize sizeHint() const override { return {1000, 1000}; }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::red); }
};

int widgetWidth(qreal cardWidth)
{
    return int(cardWidth) + ActionCard::shadowMargins.left() + ActionCard::shadowMargins.right();
}

void hover(ActionCard& card, bool inside)
{
    QWidget* body = card.stageFrame()->parentWidget();
    if (inside) {
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(body, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(body, &leave);
    }
}

TEST(ActionCardTest, TheWidthChoosesCompactOrWide)
{
    struct Case {
        qreal width;
        qreal scale;
        int stageHeight;
        TextStyle title, blurb;
        KeyCap::Size keys;
        int minimumHeight;
    };
    const std::vector<Case> cases {
        {0, 1.0, 124, TextStyle::title3, TextStyle::callout, KeyCap::Size::regular, 296},
        {249.9, 1.0, 124, TextStyle::title3, TextStyle::callout, KeyCap::Size::regular, 296},
        {250, 1.2, 170, TextStyle::title2, TextStyle::body, KeyCap::Size::large, 372},
        {600, 1.2, 170, TextStyle::title2, TextStyle::body, KeyCap::Size::large, 372},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.width);
        EXPECT_EQ(ActionCard::metrics(item.width),
                  (ActionCard::Metrics {item.scale, item.stageHeight, item.title, item.blurb, item.keys,
                                        item.minimumHeight}));
    }

    // Before it is measured, and after each resize, the card lays itself out by its width.
    ActionCard card({ActionTheme::edit, u"Edit"_s, u"Select text and say what to change."_s, {u"Fn"_s}},
                    new QWidget);
    EXPECT_EQ(card.measuredWidth(), 0);
    EXPECT_EQ(card.currentMetrics(), ActionCard::metrics(0));
    card.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&card));
    for (int width : {249, 250, 249}) {
        SCOPED_TRACE(width);
        card.resize(widgetWidth(width), 500);
        EXPECT_EQ(card.measuredWidth(), width);
        const ActionCard::Metrics metrics = ActionCard::metrics(width);
        EXPECT_EQ(card.currentMetrics(), metrics);
        EXPECT_EQ(card.stageFrame()->height(), metrics.stageHeight);
        EXPECT_EQ(card.titleLabel()->font().pixelSize(), textPixelSize(metrics.title));
        EXPECT_EQ(card.blurbLabel()->font().pixelSize(), textPixelSize(metrics.blurb));
        EXPECT_EQ(card.keyCaps().front()->data().size, metrics.keySize);
        EXPECT_EQ(card.minimumHeight(), metrics.minimumHeight + ActionCard::shadowMargins.top()
                                            + ActionCard::shadowMargins.bottom());
    }
}

TEST(ActionCardTest, TheBlurbKeepsTwoLinesAndIsCutToTwo)
{
    const QString longBlurb = u"Select text and say what to change, or pick a Quick Action. It works in every "
                              "app you write in, and you can undo it with one key if you change your mind."_s;
    ActionCard shortCard({ActionTheme::ask, u"Ask"_s, u"Ask anything."_s, {}}, new QWidget);
    ActionCard longCard({ActionTheme::ask, u"Ask"_s, longBlurb, {}}, new QWidget);
    for (ActionCard* card : {&shortCard, &longCard}) {
        card->resize(widgetWidth(230), 400);
        card->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(card));
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(shortCard.blurbLabel()->height(), longCard.blurbLabel()->height());
    QLabel twoLines(u"Ask\nanything."_s);
    twoLines.setFont(shortCard.blurbLabel()->font());
    EXPECT_GE(shortCard.blurbLabel()->height(), twoLines.sizeHint().height());
    EXPECT_EQ(longCard.blurbLabel()->shownLineCount(), 2);
    EXPECT_TRUE(longCard.blurbLabel()->text().endsWith(u'…'));
}

TEST(ActionCardTest, KeyCapsKeepTheDictateThemeWithPlusSignsBetween)
{
    struct Case {
        QStringList keys;
        int pluses;
        QString label;
    };
    const std::vector<Case> cases {
        {{}, 0, u"Ask. Ask & learn. Shortcut: "_s},
        {{u"Fn"_s}, 0, u"Ask. Ask & learn. Shortcut: Fn"_s},
        {{u"Fn"_s, u"Space"_s}, 1, u"Ask. Ask & learn. Shortcut: Fn plus Space"_s},
        {{u"A"_s, u"B"_s, u"C"_s}, 2, u"Ask. Ask & learn. Shortcut: A plus B plus C"_s},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.label.toStdString());
        ActionCard card({ActionTheme::ask, u"Ask"_s, u"Ask & learn"_s, item.keys}, new QWidget);
        ASSERT_EQ(card.keyCaps().size(), size_t(item.keys.size()));
        for (qsizetype index = 0; index < item.keys.size(); ++index) {
            EXPECT_EQ(card.keyCaps()[index]->data().label, item.keys[index]);
            EXPECT_EQ(card.keyCaps()[index]->data().theme.tint, ActionTheme::dictate.tint);
            EXPECT_FALSE(card.keyCaps()[index]->data().isActive);
        }
        EXPECT_EQ(card.plusSigns().size(), size_t(item.pluses));
        for (const TextLabel* plus : card.plusSigns())
            EXPECT_EQ(plus->text(), u"+"_s);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&card);
        EXPECT_EQ(accessible->text(QAccessible::Name), item.label);
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(card.stageFrame())->state().invisible);
    }
}

// Qt makes a widget's interface as soon as it announces a text (a key cap its name, the blurb
// its text), before the card hides it; the card is still one element with nothing under it.
TEST(ActionCardTest, TheCardIsOneElementWithNothingToReadTwice)
{
    ActionCard card({ActionTheme::ask, u"Ask"_s, u"Ask & learn"_s, {u"Fn"_s, u"Space"_s}}, new QWidget);
    card.show();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&card);
    EXPECT_EQ(accessible->text(QAccessible::Name), u"Ask. Ask & learn. Shortcut: Fn plus Space"_s);
    EXPECT_EQ(accessible->childCount(), 0);
    EXPECT_EQ(accessible->child(0), nullptr);
    const QPoint title = card.titleLabel()->mapToGlobal(card.titleLabel()->rect().center());
    EXPECT_EQ(accessible->childAt(title.x(), title.y()), nullptr);
    const std::vector<QWidget*> parts {card.titleLabel(), card.blurbLabel(), card.keyCaps()[0], card.keyCaps()[1],
                                       card.plusSigns()[0]};
    for (QWidget* part : parts) {
        QAccessibleInterface* hidden = QAccessible::queryAccessibleInterface(part);
        EXPECT_TRUE(hidden->state().invisible) << part->metaObject()->className();
        EXPECT_TRUE(hidden->text(QAccessible::Name).isEmpty()) << part->metaObject()->className();
    }
}

TEST(ActionCardTest, HoverTintsTheBorderDeepensTheShadowAndLiftsUnlessMotionIsReduced)
{
    const Appearance light = Appearance::light;
    const ActionCard::Look rest = ActionCard::look(ActionTheme::edit, light, 0, false);
    EXPECT_EQ(rest.border, OndrilaColor::stroke.resolved(light));
    EXPECT_DOUBLE_EQ(rest.shadowOpacity, 0.03);
    EXPECT_DOUBLE_EQ(rest.shadowRadius, 6);
    EXPECT_EQ(rest.shadowOffset, QPointF(0, 2));
    EXPECT_DOUBLE_EQ(rest.lift, 0);
    const ActionCard::Look hovered = ActionCard::look(ActionTheme::edit, light, 1, false);
    QColor tinted = ActionTheme::edit.tint.resolved(light);
    tinted.setAlphaF(0.35);
    EXPECT_EQ(hovered.border.rgb(), tinted.rgb());
    EXPECT_NEAR(hovered.border.alphaF(), 0.35, 0.01);
    EXPECT_DOUBLE_EQ(hovered.shadowOpacity, 0.08);
    EXPECT_DOUBLE_EQ(hovered.shadowRadius, 14);
    EXPECT_EQ(hovered.shadowOffset, QPointF(0, 6));
    EXPECT_DOUBLE_EQ(hovered.lift, 2);
    EXPECT_DOUBLE_EQ(ActionCard::look(ActionTheme::edit, light, 1, true).lift, 0);

    for (bool reduceMotion : {false, true}) {
        SCOPED_TRACE(reduceMotion);
        ActionCard card({ActionTheme::edit, u"Edit"_s, u"Change it."_s, {u"Fn"_s}}, new QWidget);
        ViewEnvironment environment;
        environment.reduceMotion = reduceMotion;
        setViewEnvironment(card, environment);
        card.resize(widgetWidth(260), 420);
        card.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&card));
        const QRectF resting = card.cardRect();
        hover(card, true);
        EXPECT_TRUE(card.isHovered());
        if (reduceMotion) {
            EXPECT_EQ(card.hoverProgress(), 1); // at once
            EXPECT_EQ(card.hoverAnimation().state(), QAbstractAnimation::Stopped);
            EXPECT_EQ(card.cardRect(), resting);
        } else {
            EXPECT_EQ(card.hoverAnimation().state(), QAbstractAnimation::Running);
            EXPECT_TRUE(QTest::qWaitFor([&] { return card.hoverAnimation().state() == QAbstractAnimation::Stopped; }));
            EXPECT_EQ(card.cardRect(), resting.translated(0, -2));
            EXPECT_EQ(card.stageFrame()->parentWidget()->geometry().top(), int(resting.top()) - 2);
        }
        hover(card, false);
        EXPECT_TRUE(QTest::qWaitFor([&] { return card.hoverProgress() == 0; }));
        EXPECT_EQ(card.cardRect(), resting);
    }
}

TEST(ActionCardTest, ALargeStageIsScaledAndClippedToTheStage)
{
    for (int width : {230, 300}) {
        SCOPED_TRACE(width);
        auto* stage = new BigStage;
        ActionCard card({ActionTheme::dictate, u"Dictate"_s, u"Speak."_s, {}}, stage);
        card.resize(widgetWidth(width), 420);
        const QImage image = test::render(card, {Appearance::light, false, false, card.size()});
        const QRect frame(card.stageFrame()->mapTo(&card, QPoint(0, 0)), card.stageFrame()->size());
        EXPECT_EQ(test::pixelAt(image, frame.center()), QColor(Qt::red));
        // Just outside the stage, and in its rounded corner, the card shows.
        EXPECT_NE(test::pixelAt(image, frame.bottomLeft() + QPoint(frame.width() / 2, 3)), QColor(Qt::red));
        EXPECT_NE(test::pixelAt(image, frame.topLeft() + QPoint(1, 1)), QColor(Qt::red));
    }
}

} // namespace
} // namespace ondrila
