#include "app/shell/app_appearance.h"

namespace ondrila {

QString rawValue(AppAppearance appearance)
{
    switch (appearance) {
    case AppAppearance::system:
        return QStringLiteral("system");
    case AppAppearance::light:
        return QStringLiteral("light");
    case AppAppearance::dark:
        return QStringLiteral("dark");
    }
    return QStringLiteral("system");
}

std::optional<AppAppearance> appAppearanceFromRawValue(const QString& text)
{
    for (AppAppearance appearance : allAppearances) {
        if (rawValue(appearance) == text)
            return appearance;
    }
    return std::nullopt;
}

} // namespace ondrila
