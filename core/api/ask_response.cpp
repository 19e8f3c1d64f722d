#include "core/api/ask_response.h"

namespace ondrila {

AskResponse AskResponse::fromJson(const JsonReader& reader)
{
    return {.answer = reader.requiredString(QStringLiteral("answer"))};
}

QJsonObject AskResponse::toJson() const
{
    return {{QStringLiteral("answer"), answer}};
}

} // namespace ondrila
