#include "core/api/handshake_status.h"

#include <QRegularExpression>

namespace ondrila {

std::optional<int> handshakeStatusFromErrorText(const QString& errorText)
{
    // "%1 (%2)": the status and its reason phrase, which translations keep in that form.
    static const QRegularExpression statusThenReason(QStringLiteral(R"(\b([1-5][0-9]{2}) \()"));
    const QRegularExpressionMatch match = statusThenReason.match(errorText);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toInt();
}

bool isSocketUnavailableStatus(std::optional<int> status)
{
    return status == 404 || status == 405 || status == 426;
}

} // namespace ondrila
