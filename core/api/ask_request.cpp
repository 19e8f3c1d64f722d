#include "core/api/ask_request.h"

namespace ondrila {

AskRequest AskRequest::fromJson(const JsonReader& reader)
{
    return {
        .context = reader.optionalString(QStringLiteral("context")),
        .question = reader.requiredString(QStringLiteral("question")),
    };
}

QJsonObject AskRequest::toJson() const
{
    QJsonObject object{{QStringLiteral("question"), question}};
    if (context)
        object.insert(QStringLiteral("context"), *context);
    return object;
}

} // namespace ondrila
