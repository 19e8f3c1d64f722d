#include "platform/appearance/desktop_appearance.h"

namespace ondrila {

namespace {

// The portal's unsigned enumerations arrive as uint32; anything else is not one.
std::optional<uint> enumValue(const QVariant& value)
{
    if (value.typeId() != QMetaType::UInt && value.typeId() != QMetaType::Int)
        return std::nullopt;
    return value.toUInt();
}

} // namespace

bool DesktopAppearance::reduceMotion() const
{
    return (gnomeAnimations && !*gnomeAnimations) || (kdeAnimationFactor && *kdeAnimationFactor == 0);
}

bool DesktopAppearance::apply(const QString& group, const QString& key, const QVariant& value)
{
    const DesktopAppearance before = *this;
    if (group == u"org.freedesktop.appearance") {
        const std::optional<uint> number = enumValue(value);
        if (key == u"color-scheme" && number)
            colorScheme = *number == 1 ? ColorScheme::dark : ColorScheme::light;
        else if (key == u"contrast" && number)
            highContrast = *number == 1;
    } else if (group == u"org.gnome.desktop.interface" && key == u"enable-animations"
               && value.typeId() == QMetaType::Bool) {
        gnomeAnimations = value.toBool();
    } else if (group == u"org.kde.kdeglobals.KDE" && key == u"AnimationDurationFactor"
               && value.typeId() == QMetaType::Double) {
        kdeAnimationFactor = value.toDouble();
    }
    return !(before == *this);
}

} // namespace ondrila
