#include "ui/design/button_style.h"

#include "ui/design/ondrila_color.h"

#include <QPalette>

namespace ondrila {

namespace {

constexpr QRgb primaryLightFill = 0x0A0A0A; // grey of level 0.04
constexpr qreal primaryPressedFillOpacity = 0.82;
constexpr qreal primaryPressedScale = 0.98;
constexpr qreal largeDisabledOpacity = 0.35; // primary, secondary and link
constexpr qreal smallDisabledOpacity = 0.4; // inset and glass
constexpr qreal linkPressedOpacity = 0.6;
constexpr qreal prominentPressedFillOpacity = 0.8;

QColor withOpacity(QColor color, qreal opacity)
{
    color.setAlphaF(color.alphaF() * opacity);
    return color;
}

qreal mix(qreal from, qreal to, qreal amount)
{
    return from + (to - from) * amount;
}

} // namespace

ButtonLook buttonLook(ButtonStyle style, ButtonRole role, Appearance appearance, const QPalette& palette,
                      qreal pressed, bool enabled)
{
    const bool down = pressed >= 0.5;
    const bool dark = appearance == Appearance::dark;
    const QColor primaryText = foreground(palette, ForegroundStyle::primary);
    ButtonLook look;
    switch (style) {
    case ButtonStyle::primary:
        look.textStyle = TextStyle::body;
        look.weight = QFont::DemiBold;
        look.label = dark ? QColor(Qt::black) : QColor(Qt::white);
        look.fill = withOpacity(dark ? QColor(Qt::white) : QColor(primaryLightFill),
                                mix(1, primaryPressedFillOpacity, pressed));
        look.horizontalPadding = 22;
        look.minimumHeight = 40;
        look.opacity = enabled ? 1 : largeDisabledOpacity;
        look.scale = mix(1, primaryPressedScale, pressed);
        break;
    case ButtonStyle::secondary:
        look.textStyle = TextStyle::body;
        look.weight = QFont::Medium;
        look.label = primaryText;
        look.fill = down ? OndrilaColor::fillPressed.resolved(appearance) : QColor(Qt::transparent);
        look.outline = OndrilaColor::stroke.resolved(appearance);
        look.horizontalPadding = 18;
        look.minimumHeight = 40;
        look.opacity = enabled ? 1 : largeDisabledOpacity;
        break;
    case ButtonStyle::link:
        look.weight = QFont::DemiBold;
        look.label = OndrilaColor::ink.resolved(appearance);
        look.fill = Qt::transparent;
        look.underline = true;
        look.opacity = down ? linkPressedOpacity : enabled ? 1 : largeDisabledOpacity;
        break;
    case ButtonStyle::inset:
    case ButtonStyle::glass:
        look.textStyle = style == ButtonStyle::inset ? TextStyle::callout : TextStyle::body;
        look.weight = style == ButtonStyle::inset ? QFont::Medium : QFont::Normal;
        look.label = role == ButtonRole::destructive ? OndrilaColor::systemRed.resolved(appearance)
                                                     : primaryText;
        look.fill = (down && enabled ? OndrilaColor::fillPressed : OndrilaColor::fill).resolved(appearance);
        look.horizontalPadding = 14;
        look.minimumHeight = 28;
        look.opacity = enabled ? 1 : smallDisabledOpacity;
        break;
    case ButtonStyle::glassProminent:
        look.textStyle = TextStyle::body;
        look.weight = QFont::Medium;
        look.label = Qt::white;
        look.fill = withOpacity(OndrilaColor::blue.resolved(appearance),
                                down && enabled ? prominentPressedFillOpacity : 1);
        look.horizontalPadding = 14;
        look.minimumHeight = 28;
        look.opacity = enabled ? 1 : smallDisabledOpacity;
        break;
    }
    return look;
}

} // namespace ondrila
