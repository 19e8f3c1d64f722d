#include "devserver/dev_answers.h"

#include <QJsonDocument>
#include <QRegularExpression>

namespace ondrila {
namespace {

QByteArray compact(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace

QJsonObject standardError(int status)
{
    const auto error = [](const char* code, const char* message) {
        return QJsonObject{{QStringLiteral("code"), QString::fromLatin1(code)},
                           {QStringLiteral("message"), QString::fromLatin1(message)}};
    };
    switch (status) {
    case 400: return error("bad_request", "The request could not be read.");
    case 401: return error("unauthorized", "Missing or unknown access token.");
    case 402: return error("quota_exceeded", "You have used all the words of your plan this month.");
    case 403: return error("forbidden", "This server answers only the user it runs as.");
    case 404: return error("not_found", "Not found.");
    case 405: return error("method_not_allowed", "Method not allowed.");
    case 408: return error("audio_timeout", "No audio arrived for too long.");
    case 413: return error("audio_too_large", "That recording was too long.");
    case 422: return error("audio_mismatch", "The audio did not hold the expected marker tone.");
    case 426: return error("upgrade_required", "This path only speaks the web socket protocol.");
    case 429: return error("rate_limited", "Too many requests.");
    case 502: return error("upstream", "The transcription service is unavailable.");
    default: return error("internal", "Something went wrong.");
    }
}

HttpReply errorReply(int status, const DevFault& fault)
{
    HttpReply reply{.status = status, .fields = {}, .body = fault.body};
    if (reply.body.isEmpty())
        reply.body = compact({{QStringLiteral("error"), standardError(status)}});
    reply.addField("Content-Type", "application/json");
    addFaultFields(reply, fault);
    return reply;
}

void addFaultFields(HttpReply& reply, const DevFault& fault)
{
    if (!fault.retryAfter.isEmpty())
        reply.addField("Retry-After", fault.retryAfter);
    if (!fault.serverTiming.isEmpty())
        reply.addField("Server-Timing", fault.serverTiming);
}

QJsonObject transcriptResult(const TranscriptAnswer& answer, qint64 audioBytes)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    const qint64 words = answer.text.split(space, Qt::SkipEmptyParts).size();
    return {
        {QStringLiteral("text"), answer.text},
        {QStringLiteral("cleanText"), answer.cleanText},
        {QStringLiteral("words"), words},
        {QStringLiteral("audioMs"), audioBytes / 32}, // 32 bytes a millisecond at 16 kHz, 16 bits, mono
        {QStringLiteral("confidence"), 0.9},
    };
}

QByteArray socketResultMessage(const QJsonObject& result)
{
    return compact({{QStringLiteral("type"), QStringLiteral("result")}, {QStringLiteral("result"), result}});
}

QByteArray socketErrorMessage(int status, const QByteArray& faultBody)
{
    QJsonObject error = QJsonDocument::fromJson(faultBody).object().value(QStringLiteral("error")).toObject();
    if (error.isEmpty())
        error = standardError(status);
    return compact({{QStringLiteral("type"), QStringLiteral("error")},
                    {QStringLiteral("status"), status},
                    {QStringLiteral("error"), error}});
}

bool isEndMessage(const QByteArray& text)
{
    return QJsonDocument::fromJson(text).object().value(QStringLiteral("type")).toString() == u"end";
}

} // namespace ondrila
