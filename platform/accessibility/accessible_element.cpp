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

QString textPrefix(const QString& text, qint64 length, TextUnit unit)
{
    if (unit == TextUnit::utf16)
        return text.left(length);
    qsizetype end = 0;
    for (qint64 count = 0; count < length && end < text.size(); ++count)
        end += text.at(end).isHighSurrogate() && end + 1 < text.size() && text.at(end + 1).isLowSurrogate() ? 2 : 1;
    return text.left(end);
}

} // namespace ondrila
