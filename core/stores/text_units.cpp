#include "core/stores/text_units.h"

#include <QTextBoundaryFinder>

namespace ondrila::textUnits {

qsizetype characterCount(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

QString characterPrefix(const QString& text, qsizetype maxCharacters)
{
    if (maxCharacters <= 0)
        return {};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    qsizetype end = 0;
    while (count < maxCharacters) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            break;
        end = next;
        ++count;
    }
    return text.first(end);
}

QString utf16Prefix(const QString& text, qsizetype maxUTF16)
{
    if (maxUTF16 >= text.size())
        return text;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (qsizetype next = finder.toNextBoundary(); next > 0 && next <= maxUTF16; next = finder.toNextBoundary())
        end = next;
    return text.first(std::max<qsizetype>(end, 0));
}

} // namespace ondrila::textUnits
