#include "platform/accessibility/accessible_element.h"

namespace ondrila {

qint64 textLength(const QString& text, TextUnit unit)
{
    if (unit == TextUnit::utf16)
        return text.size();
    qint64 count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!(text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()))
            ++count;
    }
    return count;
}

} // namespace ondrila
