#include "platform/appearance/desktop_appearance.h"
#include "platform/appearance/fake/fake_appearance_source.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

const QString appearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString gnome = QStringLiteral("org.gnome.desktop.interface");
const QString kde = QStringLiteral("org.kde.kdeglobals.KDE");

TEST(DesktopAppearanceTest, ColourScheme)
{
    struct Row {
        const char* name;
        QVariant value;
        ColorScheme scheme;
    };
    const std::vector<Row> rows {
        {"no preference", QVariant(0u), ColorScheme::light},
        {"prefer dark", QVariant(1u), ColorScheme::dark},
        {"prefer light", QVariant(2u), ColorScheme::light},
        {"unknown value", QVariant(7u), ColorScheme::light},
        {"wrong type", QVariant(QStringLiteral("1")), ColorScheme::light},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DesktopAppearance appearance;
        appearance.apply(appearanceGroup, QStringLiteral("color-scheme"), row.value);
        EXPECT_EQ(appearance.colorScheme, row.scheme);
    }
}

TEST(DesktopAppearanceTest, ReportsWhetherASettingChangedIt)
{
    DesktopAppearance appearance;
    EXPECT_TRUE(appearance.apply(appearanceGroup, QStringLiteral("color-scheme"), QVariant(1u)));
    EXPECT_FALSE(appearance.apply(appearanceGroup, QStringLiteral("color-scheme"), QVariant(1u)));
    EXPECT_FALSE(appearance.apply(appearanceGroup, QStringLiteral("accent-color"), QVariant(1u)));
    EXPECT_FALSE(appearance.apply(QStringLiteral("org.example"), QStringLiteral("color-scheme"),
                                  QVariant(0u)));
    EXPECT_EQ(appearance.colorScheme, ColorScheme::dark);
}

TEST(DesktopAppearanceTest, ReduceMotionFromEitherDesktop)
{
    struct Row {
        const char* name;
        QString group;
        QString key;
        QVariant value;
        bool reduceMotion;
    };
    const std::vector<Row> rows {
        {"GNOME animations off", gnome, QStringLiteral("enable-animations"), QVariant(false), true},
        {"GNOME animations on", gnome, QStringLiteral("enable-animations"), QVariant(true), false},
        {"KDE factor 0", kde, QStringLiteral("AnimationDurationFactor"), QVariant(0.0), true},
        {"KDE factor 0.5", kde, QStringLiteral("AnimationDurationFactor"), QVariant(0.5), false},
        {"wrong type", gnome, QStringLiteral("enable-animations"), QVariant(0u), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DesktopAppearance appearance;
        appearance.apply(row.group, row.key, row.value);
        EXPECT_EQ(appearance.reduceMotion(), row.reduceMotion);
    }

    DesktopAppearance both;
    both.apply(gnome, QStringLiteral("enable-animations"), QVariant(true));
    both.apply(kde, QStringLiteral("AnimationDurationFactor"), QVariant(0.0));
    EXPECT_TRUE(both.reduceMotion());
}

TEST(DesktopAppearanceTest, HigherContrastReducesTransparency)
{
    DesktopAppearance appearance;
    EXPECT_FALSE(appearance.reduceTransparency());
    appearance.apply(appearanceGroup, QStringLiteral("contrast"), QVariant(1u));
    EXPECT_TRUE(appearance.reduceTransparency());
    appearance.apply(appearanceGroup, QStringLiteral("contrast"), QVariant(0u));
    EXPECT_FALSE(appearance.reduceTransparency());
}

TEST(FakeAppearanceSourceTest, SignalsOnlyRealChanges)
{
    FakeAppearanceSource source;
    QSignalSpy changed(&source, &AppearanceSource::changed);
    DesktopAppearance dark;
    dark.colorScheme = ColorScheme::dark;
    source.set(dark);
    source.set(dark);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(source.appearance().colorScheme, ColorScheme::dark);
}

} // namespace
} // namespace ondrila
