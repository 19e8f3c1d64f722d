#pragma once

#include "ui/design/appearance.h"
#include "ui/design/text_style.h"

#include <QColor>
#include <QFont>

#include <optional>

class QPalette;

namespace ondrila {

// The program's button looks.
enum class ButtonStyle {
    primary, // the one main action of a screen: an ink capsule with its label in paper colour
    secondary, // beside it: an outlined capsule
    link, // text in ink, underlined
    inset, // small secondary actions inside settings rows and sheets: a filled capsule
    glass, // banners: a bordered (filled) capsule
    glassProminent, // the quota card: a capsule filled with the accent colour
};

// What a button does; only destructive looks different: an inset or glass button with a red label.
enum class ButtonRole { none, cancel, destructive };

// How a button draws in one state.
struct ButtonLook {
    std::optional<TextStyle> textStyle; // none: the surrounding font's size
    QFont::Weight weight = QFont::Normal;
    QColor label;
    QColor fill; // of the capsule; transparent for none
    std::optional<QColor> outline; // 1 point, inside the capsule's edge
    bool underline = false;
    int horizontalPadding = 0;
    int minimumHeight = 0;
    qreal opacity = 1; // of the whole button
    qreal scale = 1; // about the centre

    friend bool operator==(const ButtonLook&, const ButtonLook&) = default;
};

// The look of a style. pressed runs from 0 (at rest) to 1 (held down); only the primary style
// passes through the values between, as its press animates. The palette gives the text colour.
ButtonLook buttonLook(ButtonStyle style, ButtonRole role, Appearance appearance, const QPalette& palette,
                      qreal pressed, bool enabled);

} // namespace ondrila
