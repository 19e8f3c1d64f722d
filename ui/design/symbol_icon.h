#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

namespace ondrila {

// Symbols keep their names everywhere in the program ("waveform", "wand.and.sparkles"); some
// are stored with the user's data. A name is drawn with an icon of the desktop's icon theme
// where one fits, else of the Adwaita theme the program is installed with (so that a desktop
// without a theme still shows every symbol), else with one of the program's own, else with a
// generic icon. A name is only ever looked up in a table, never used as a path.

// Where a symbol's picture comes from.
struct SymbolSource {
    QString themeIcon; // a freedesktop icon name; empty when the program's own picture is used
    QString resource; // the program's own picture, used when the theme has none
};

// The source of a name; the generic picture for names the table does not know.
SymbolSource symbolSource(const QString& name);
// Whether the table knows the name.
bool isKnownSymbol(const QString& name);
// Every name the table knows.
QStringList knownSymbols();

QIcon symbolIcon(const QString& name);
// The symbol drawn in one colour, as symbols are: every pixel takes the colour with the
// picture's own coverage.
QPixmap symbolPixmap(const QString& name, QSize size, const QColor& color, qreal devicePixelRatio);

} // namespace ondrila
