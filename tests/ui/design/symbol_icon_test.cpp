#include "ui/design/action_theme.h"
#include "ui/design/symbol_icon.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

TEST(SymbolIconTest, TheThemeSymbolsAreDrawnWithTheProgramsOwnPictures)
{
    for (const ActionTheme& theme : {ActionTheme::dictate, ActionTheme::edit, ActionTheme::ask}) {
        const QString name = theme.symbol.toString();
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(isKnownSymbol(name));
        EXPECT_FALSE(symbolIcon(name).isNull());
        // Every pixel the picture covers fully takes the colour; the rest stays clear.
        const QImage image = symbolPixmap(name, QSize(16, 16), QColor(0xFF6900), 1).toImage();
        int covered = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (pixel.alpha() == 255) {
                    ++covered;
                    EXPECT_EQ(pixel.rgb(), QColor(0xFF6900).rgb());
                }
            }
        }
        EXPECT_GT(covered, 0);
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
    }
}

TEST(SymbolIconTest, UnknownNamesAndPathsGetTheGenericPicture)
{
    const QString generic = symbolSource(QStringLiteral("no.such.symbol")).resource;
    for (const char* name : {"no.such.symbol", "", "../../etc/passwd", ":/symbols/waveform.svg",
                             "/usr/share/icons/Adwaita/index.theme"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(isKnownSymbol(QLatin1String(name)));
        EXPECT_EQ(symbolSource(QLatin1String(name)).themeIcon, QString());
        EXPECT_EQ(symbolSource(QLatin1String(name)).resource, generic);
        EXPECT_FALSE(symbolIcon(QLatin1String(name)).isNull());
    }
}

// Fault mended: with no icon theme chosen (bare window managers) every theme symbol showed as
// the generic picture.
TEST(SymbolIconTest, EverySymbolHasAPictureOfItsOwnWithoutADesktopTheme)
{
    QIcon::setThemeName(QString());
    const QSize size(24, 24);
    const QImage generic = QIcon(symbolSource(QStringLiteral("no.such.symbol")).resource).pixmap(size).toImage();
    for (const QString& name : knownSymbols()) {
        SCOPED_TRACE(name.toStdString());
        const QImage image = symbolIcon(name).pixmap(size).toImage();
        EXPECT_FALSE(image.isNull());
        EXPECT_NE(image.convertToFormat(generic.format()), generic);
    }
}

TEST(SymbolIconTest, ThemeIconsFallBackToTheGenericPicture)
{
    const SymbolSource source = symbolSource(QStringLiteral("checkmark"));
    EXPECT_EQ(source.themeIcon, QStringLiteral("object-select-symbolic"));
    EXPECT_EQ(source.resource, symbolSource(QStringLiteral("no.such.symbol")).resource);
}

} // namespace
} // namespace ondrila
