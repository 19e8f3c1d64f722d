#include "app/shell/sidebar_section.h"

namespace ondrila {

QString rawValue(SidebarSection section)
{
    switch (section) {
    case SidebarSection::home: return QStringLiteral("home");
    case SidebarSection::dictation: return QStringLiteral("dictation");
    case SidebarSection::actions: return QStringLiteral("actions");
    case SidebarSection::history: return QStringLiteral("history");
    }
    return {};
}

std::optional<SidebarSection> sidebarSectionFromRawValue(const QString& text)
{
    for (const SidebarSection section : allSidebarSections) {
        if (rawValue(section) == text)
            return section;
    }
    return std::nullopt;
}

} // namespace ondrila
