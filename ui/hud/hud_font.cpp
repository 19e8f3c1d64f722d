#include "ui/hud/hud_font.h"

namespace ondrila {

QFont hudFont(const QFont& base, HUDTextStyle style, QFont::Weight weight)
{
    QFont font = base;
    switch (style) {
    case HUDTextStyle::callout:
        font.setPixelSize(12);
        break;
    case HUDTextStyle::caption:
    case HUDTextStyle::caption2:
        font.setPixelSize(10);
        break;
    }
    font.setWeight(weight);
    return font;
}

} // namespace ondrila
