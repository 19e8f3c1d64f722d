#pragma once

#include "ui/design/symbol_tile.h"

namespace ondrila {

// An action's symbol on a square tile in the Edit colours, whatever the action: the glyph is
// 0.47 of the side, the corners 0.28.
class ActionSymbolTile : public SymbolTile {
    Q_OBJECT

public:
    static constexpr qreal glyphRatio = 0.47;
    static constexpr qreal radiusRatio = 0.28;

    static Data tileData(const QString& symbol, qreal size);

    ActionSymbolTile(const QString& symbol, qreal size, QWidget* parent = nullptr);
};

} // namespace ondrila
