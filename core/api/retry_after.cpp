#include "core/api/retry_after.h"

#include <QByteArrayView>

#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace ondrila {

std::optional<double> parseRetryAfter(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    if (bytes.isEmpty() || QByteArrayView(" \t\n\v\f\r").contains(bytes.front()))
        return std::nullopt;
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    char* end = nullptr;
    const double seconds = strtod_l(bytes.constData(), &end, cLocale);
    if (end != bytes.constData() + bytes.size())
        return std::nullopt;
    if (!std::isfinite(seconds) || seconds < 0)
        return std::nullopt;
    return seconds;
}

} // namespace ondrila
