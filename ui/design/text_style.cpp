#include "ui/design/text_style.h"

#include "ui/design/ondrila_color.h"

namespace ondrila {

int textPixelSize(TextStyle style)
{
    switch (style) {
    case TextStyle::title2:
        return 17;
    case TextStyle::title3:
        return 15;
    case TextStyle::headline:
    case TextStyle::body:
        return 13;
    case TextStyle::callout:
        return 12;
    case TextStyle::subheadline:
        return 11;
    case TextStyle::caption:
    case TextStyle::caption2:
        return 10;
    }
    return 13;
}

QFont textFont(const QFont& base, TextStyle style, std::optional<QFont::Weight> weight)
{
    QFont font = base;
    font.setPixelSize(textPixelSize(style));
    font.setWeight(weight.value_or(style == TextStyle::headline ? QFont::DemiBold : QFont::Normal));
    return font;
}

qreal foregroundOpacity(ForegroundStyle style)
{
    switch (style) {
    case ForegroundStyle::primary:
        return 1;
    case ForegroundStyle::secondary:
        return 0.5;
    case ForegroundStyle::tertiary:
        return 0.26;
    case ForegroundStyle::quaternary:
        return 0.1;
    }
    return 1;
}

QColor foreground(const QPalette& palette, ForegroundStyle style)
{
    return OndrilaColor::primary(palette, foregroundOpacity(style));
}

} // namespace ondrila
