#include "ui/design/ondrila_palette.h"

#include "ui/design/ondrila_color.h"

namespace ondrila {

namespace {

struct PaletteColors {
    QColor window, windowText, base, alternateBase, button, mid, placeholder, disabledText;
};

PaletteColors colorsFor(Appearance appearance)
{
    if (appearance == Appearance::dark) {
        return {QColor(0x1E1E1E), QColor(0xFFFFFF), OndrilaColor::card.resolved(appearance),
                OndrilaColor::surfaceSecondary.resolved(appearance), QColor(0x2A2A2A),
                QColor(0x3A3A3A), QColor(0x8A8A8A), QColor(0x6A6A6A)};
    }
    return {QColor(0xF5F5F7), QColor(0x0A0A0A), OndrilaColor::card.resolved(appearance),
            OndrilaColor::surfaceSecondary.resolved(appearance), QColor(0xFFFFFF),
            QColor(0xC8C8C8), QColor(0x8A8A8A), QColor(0xA0A0A0)};
}

} // namespace

QPalette ondrilaPalette(Appearance appearance)
{
    const PaletteColors c = colorsFor(appearance);
    const QColor accent = OndrilaColor::blue.resolved(appearance);

    QPalette palette(c.button, c.window);
    palette.setColor(QPalette::WindowText, c.windowText);
    palette.setColor(QPalette::Text, c.windowText);
    palette.setColor(QPalette::ButtonText, c.windowText);
    palette.setColor(QPalette::BrightText, QColor(0xFFFFFF));
    palette.setColor(QPalette::Base, c.base);
    palette.setColor(QPalette::AlternateBase, c.alternateBase);
    palette.setColor(QPalette::Mid, c.mid);
    palette.setColor(QPalette::PlaceholderText, c.placeholder);
    palette.setColor(QPalette::ToolTipBase, c.base);
    palette.setColor(QPalette::ToolTipText, c.windowText);
    palette.setColor(QPalette::Highlight, accent);
    palette.setColor(QPalette::HighlightedText, QColor(0xFFFFFF));
    palette.setColor(QPalette::Link, accent);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, c.disabledText);
    return palette;
}

} // namespace ondrila
