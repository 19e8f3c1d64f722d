#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace ondrila {

enum class ColorScheme { light, dark };

// What the desktop asks of how programs look, as its settings portal reports it.
struct DesktopAppearance {
    ColorScheme colorScheme = ColorScheme::light;
    // "org.freedesktop.appearance" "contrast": the user asked for higher contrast.
    bool highContrast = false;
    // GNOME's "enable-animations"; KDE's animation speed factor (0 turns animations off).
    std::optional<bool> gnomeAnimations;
    std::optional<double> kdeAnimationFactor;

    // Animations are turned off in either desktop's settings.
    bool reduceMotion() const;
    // Higher contrast asks for opaque surfaces.
    bool reduceTransparency() const { return highContrast; }

    // Takes one setting (portal namespace, key and plain value). Returns whether the appearance
    // changed; settings it does not know and values of the wrong type change nothing.
    bool apply(const QString& group, const QString& key, const QVariant& value);

    friend bool operator==(const DesktopAppearance&, const DesktopAppearance&) = default;
};

} // namespace ondrila
