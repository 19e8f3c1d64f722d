#pragma once

#include "core/api/action_kind.h"
#include "ui/design/ondrila_color.h"
#include "ui/hud/hud_mode.h"

#include <QStringView>

namespace ondrila {

// The look of one voice mode: its colour, the colour drawn on it, its symbol and how its
// loading fill draws.
struct ActionTheme {
    enum class LoadingStyle { inverse, tinted };

    DynamicColor tint;
    DynamicColor onTint;
    QStringView symbol; // a symbol name (see symbolIcon)
    LoadingStyle loading = LoadingStyle::tinted;

    static const ActionTheme dictate;
    static const ActionTheme edit;
    static const ActionTheme ask;

    // Dictate and Edit give their themes; Ask, about a selection or not, the Ask theme.
    static ActionTheme forMode(const HUDMode& mode);
    // Dictate and Edit give their themes; any other kind the Ask theme.
    static ActionTheme forKind(ActionKind kind);

    // The wash behind a mode's icon badge: the tint at opacity 0.16.
    QColor softTint(Appearance appearance) const;
};

inline constexpr ActionTheme ActionTheme::dictate {OndrilaColor::ink, OndrilaColor::onInk,
                                                   u"waveform", LoadingStyle::inverse};
inline constexpr ActionTheme ActionTheme::edit {OndrilaColor::teal, OndrilaColor::onTeal,
                                                u"wand.and.sparkles", LoadingStyle::tinted};
inline constexpr ActionTheme ActionTheme::ask {OndrilaColor::orange, OndrilaColor::onOrange,
                                               u"sparkles", LoadingStyle::tinted};

} // namespace ondrila
