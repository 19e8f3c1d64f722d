#include "ui/account/provider_button_style.h"

#include "ui/design/ondrila_color.h"

namespace ondrila {

namespace {

constexpr qreal disabledOpacity = 0.4;
constexpr qreal pressedScale = 0.985;
constexpr qreal shadowOpacity = 0.05;

QColor grey(qreal white)
{
    return QColor::fromRgbF(float(white), float(white), float(white));
}

} // namespace

ProviderButtonLook providerButtonLook(ProviderButtonKind kind, Appearance appearance, bool isLoading, bool enabled,
                                      qreal pressed)
{
    const bool dark = appearance == Appearance::dark;
    ProviderButtonLook look;
    switch (kind) {
    case ProviderButtonKind::apple:
        look.fill = dark ? QColor(Qt::white) : grey(0.04);
        look.text = dark ? QColor(Qt::black) : QColor(Qt::white);
        break;
    case ProviderButtonKind::google:
        look.fill = dark ? grey(0.13) : QColor(Qt::white);
        look.text = dark ? QColor(Qt::white) : grey(0.12);
        look.border = OndrilaColor::stroke.resolved(appearance);
        look.shadowOpacity = dark ? 0 : shadowOpacity;
        break;
    }
    QColor overlay = OndrilaColor::ink.resolved(appearance);
    overlay.setAlphaF(float((dark ? 0.12 : 0.08) * pressed));
    look.pressOverlay = overlay;
    look.opacity = enabled || isLoading ? 1 : disabledOpacity;
    look.scale = 1 - (1 - pressedScale) * pressed;
    return look;
}

} // namespace ondrila
