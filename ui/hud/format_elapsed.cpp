#include "ui/hud/format_elapsed.h"

#include <algorithm>

namespace ondrila {

QString formatElapsed(std::chrono::duration<double> elapsed)
{
    const auto seconds = std::max<qint64>(
        std::chrono::duration_cast<std::chrono::seconds>(elapsed).count(), 0);
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace ondrila
