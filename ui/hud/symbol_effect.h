#pragma once

#include <QPixmap>
#include <QRectF>

class QPainter;

namespace ondrila {

// The repeating effects a working symbol runs.
enum class SymbolEffect {
    variableColor, // the symbol's parts light up one after another, left to right
    breathe, // the symbol fades and shrinks slightly, then comes back
};

// The length of one cycle of an effect.
double symbolEffectCycleSeconds(SymbolEffect effect);

// Draws the symbol into target as it looks the given number of seconds into its effect.
void drawSymbolWithEffect(QPainter& painter, const QRectF& target, const QPixmap& symbol,
                          SymbolEffect effect, double seconds);

} // namespace ondrila
