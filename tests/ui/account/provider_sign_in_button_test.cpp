#include "ui/account/provider_sign_in_button.h"

#include "ui/account/provider_logos.h"
#include "ui/account/sign_in_texts.h"
#include "ui/design/ondrila_color.h"

#include "tests/ui/support/render.h"

#include <QTest>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

QColor grey(qreal white)
{
    return QColor::fromRgbF(float(white), float(white), float(white));
}

TEST(ProviderButtonLookTest, ColoursByProviderAndAppearance)
{
    struct Row {
        ProviderButtonKind kind;
        Appearance appearance;
        QColor fill;
        QColor text;
        std::optional<QColor> border;
        qreal shadow;
    };
    const Row rows[] = {
        {ProviderButtonKind::apple, Appearance::light, grey(0.04), Qt::white, std::nullopt, 0},
        {ProviderButtonKind::apple, Appearance::dark, Qt::white, Qt::black, std::nullopt, 0},
        {ProviderButtonKind::google, Appearance::light, Qt::white, grey(0.12), OndrilaColor::stroke.resolved(Appearance::light), 0.05},
        {ProviderButtonKind::google, Appearance::dark, grey(0.13), Qt::white, OndrilaColor::stroke.resolved(Appearance::dark), 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(int(row.kind) * 2 + int(row.appearance));
        const ProviderButtonLook look = providerButtonLook(row.kind, row.appearance, false, true, 0);
        EXPECT_EQ(look.fill, row.fill);
        EXPECT_EQ(look.text, row.text);
        EXPECT_EQ(look.border, row.border);
        EXPECT_DOUBLE_EQ(look.shadowOpacity, row.shadow);
        EXPECT_EQ(look.pressOverlay.alpha(), 0);
        EXPECT_EQ(look.scale, 1);
    }
}

TEST(ProviderButtonLookTest, DisabledDimsUnlessLoadingAndAPressShrinksAndShades)
{
    struct Row {
        bool isLoading;
        bool enabled;
        qreal opacity;
    };
    for (const Row row : {Row {false, true, 1}, Row {true, true, 1}, Row {true, false, 1}, Row {false, false, 0.4}}) {
        EXPECT_DOUBLE_EQ(providerButtonLook(ProviderButtonKind::google, Appearance::light, row.isLoading, row.enabled, 0).opacity,
                         row.opacity)
            << row.isLoading << row.enabled;
    }
    const ProviderButtonLook light = providerButtonLook(ProviderButtonKind::apple, Appearance::light, false, true, 1);
    EXPECT_DOUBLE_EQ(light.scale, 0.985);
    EXPECT_NEAR(light.pressOverlay.alphaF(), 0.08, 0.005);
    EXPECT_NEAR(providerButtonLook(ProviderButtonKind::apple, Appearance::dark, false, true, 1).pressOverlay.alphaF(), 0.12, 0.005);
}

ProviderSignInButton::Data googleData(bool isLoading, QString title = SignInTexts::continueWith(SignInProvider::google))
{
    return {std::move(title), ProviderButtonKind::google, providerLogo(SignInProvider::google), false, isLoading};
}

TEST(ProviderSignInButtonTest, AClickRunsTheActionOnlyWhileEnabledEvenWhenLoading)
{
    struct Row {
        bool enabled;
        bool isLoading;
        int runs;
    };
    for (const Row row : {Row {true, false, 1}, Row {true, true, 1}, Row {false, false, 0}, Row {false, true, 0}}) {
        int runs = 0;
        ProviderSignInButton button(googleData(row.isLoading), [&] { ++runs; });
        button.setEnabled(row.enabled);
        button.resize(360, button.sizeHint().height());
        QTest::mouseClick(&button, Qt::LeftButton, {}, button.capsuleRect().center());
        EXPECT_EQ(runs, row.runs) << row.enabled << row.isLoading;
    }
}

TEST(ProviderSignInButtonTest, ATitleOfAnyLengthStaysCentredWithTheMarkPinnedLeading)
{
    for (const QString& title : {u"Continue with Google"_s, u"Continue with a provider whose name is rather long indeed"_s}) {
        for (const int width : {280, 360, 600}) {
            ProviderSignInButton button(googleData(false, title), {});
            button.resize(width, button.sizeHint().height());
            EXPECT_EQ(button.titleRect().center().x(), button.capsuleRect().center().x());
            EXPECT_EQ(button.markRect(), QRect(18, 13, 18, 18));
        }
    }
}

TEST(ProviderSignInButtonTest, ScreenReadersHearTheTitleAndTheWaitWhileLoading)
{
    ProviderSignInButton button(googleData(false), {});
    EXPECT_EQ(button.accessibleName(), u"Continue with Google"_s);
    EXPECT_EQ(button.accessibleDescription(), QString());
    EXPECT_FALSE(button.spinnerTurning());

    button.setData(googleData(true));
    EXPECT_EQ(button.accessibleDescription(), u"Waiting for your browser"_s);
    EXPECT_TRUE(button.spinnerTurning());
    button.setData(googleData(false));
    EXPECT_FALSE(button.spinnerTurning());
}

TEST(ProviderSignInButtonTest, DrawsTheCapsuleInTheProvidersColours)
{
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        ProviderSignInButton button(googleData(false), {});
        const QImage image = test::render(button, {.appearance = appearance, .size = QSize(360, 47)});
        // Inside the capsule, clear of the mark and the title.
        EXPECT_EQ(test::pixelAt(image, QPoint(60, 4)).rgb(),
                  providerButtonLook(ProviderButtonKind::google, appearance, false, true, 0).fill.rgb());
    }
}

} // namespace
} // namespace ondrila
