#include "ui/hud/symbol_effect.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ondrila {

namespace {

constexpr qreal dimmedOpacity = 0.35;
constexpr qreal highlightHalfWidth = 0.25; // of the symbol's width

// 0 at the start of a cycle, rising to 1 and back.
double cyclePhase(SymbolEffect effect, double seconds)
{
    const double cycle = symbolEffectCycleSeconds(effect);
    const double t = std::fmod(std::max(seconds, 0.0), cycle) / cycle;
    return t;
}

} // namespace

double symbolEffectCycleSeconds(SymbolEffect effect)
{
    switch (effect) {
    case SymbolEffect::variableColor:
        return 1.2;
    case SymbolEffect::breathe:
        return 2.0;
    }
    return 1.0;
}

void drawSymbolWithEffect(QPainter& painter, const QRectF& target, const QPixmap& symbol,
                          SymbolEffect effect, double seconds)
{
    const double t = cyclePhase(effect, seconds);
    switch (effect) {
    case SymbolEffect::variableColor: {
        // A highlight moves from before the left edge to past the right edge; the rest dims.
        QImage layer = symbol.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const qreal width = layer.width();
        const qreal centre = (-highlightHalfWidth + t * (1 + 2 * highlightHalfWidth)) * width;
        QLinearGradient mask(centre - highlightHalfWidth * width, 0,
                             centre + highlightHalfWidth * width, 0);
        mask.setColorAt(0, QColor::fromRgbF(0, 0, 0, dimmedOpacity));
        mask.setColorAt(0.5, QColor::fromRgbF(0, 0, 0, 1));
        mask.setColorAt(1, QColor::fromRgbF(0, 0, 0, dimmedOpacity));
        QPainter layerPainter(&layer);
        layerPainter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        layerPainter.fillRect(layer.rect(), mask);
        layerPainter.end();
        painter.drawImage(target, layer);
        return;
    }
    case SymbolEffect::breathe: {
        const double wave = 0.5 + 0.5 * std::cos(2 * std::numbers::pi * t); // 1 → 0 → 1
        const qreal scale = 0.92 + 0.08 * wave;
        painter.save();
        painter.setOpacity(painter.opacity() * (0.5 + 0.5 * wave));
        painter.translate(target.center());
        painter.scale(scale, scale);
        painter.translate(-target.center());
        painter.drawPixmap(target, symbol, QRectF(symbol.rect()));
        painter.restore();
        return;
    }
    }
}

} // namespace ondrila
