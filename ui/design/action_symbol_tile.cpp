#include "ui/design/action_symbol_tile.h"

#include "ui/design/action_theme.h"

namespace ondrila {

SymbolTile::Data ActionSymbolTile::tileData(const QString& symbol, qreal size)
{
    return {symbol, ActionTheme::edit.tint, size, size * glyphRatio, size * radiusRatio};
}

ActionSymbolTile::ActionSymbolTile(const QString& symbol, qreal size, QWidget* parent)
    : SymbolTile(tileData(symbol, size), parent)
{
}

} // namespace ondrila
