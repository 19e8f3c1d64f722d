#include "ui/hud/hud_mode.h"

#include <QCoreApplication>

namespace ondrila {

std::optional<QString> HUDMode::title() const
{
    if (m_kind != Case::ask)
        return std::nullopt;
    return m_aboutSelection ? QCoreApplication::translate("HUDMode", "Ask about selection")
                            : QCoreApplication::translate("HUDMode", "Ask Ondrila");
}

} // namespace ondrila
