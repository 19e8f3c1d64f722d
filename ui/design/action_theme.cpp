#include "ui/design/action_theme.h"

namespace ondrila {

ActionTheme ActionTheme::forMode(const HUDMode& mode)
{
    switch (mode.kind()) {
    case HUDMode::Case::dictate:
        return dictate;
    case HUDMode::Case::edit:
        return edit;
    case HUDMode::Case::ask:
        break;
    }
    return ask;
}

ActionTheme ActionTheme::forKind(ActionKind kind)
{
    switch (kind) {
    case ActionKind::dictate:
        return dictate;
    case ActionKind::edit:
        return edit;
    case ActionKind::ask:
        break;
    }
    return ask;
}

QColor ActionTheme::softTint(Appearance appearance) const
{
    QColor color = tint.resolved(appearance);
    color.setAlphaF(color.alphaF() * 0.16);
    return color;
}

} // namespace ondrila
