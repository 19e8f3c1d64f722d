#pragma once

#include "devserver/dev_fault.h"
#include "devserver/http_reply.h"
#include "devserver/transcript_answer.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace ondrila {

// The inner error object the server gives for `status`: {"code", "message"}.
QJsonObject standardError(int status);

// An answer with `status`: the fault's body, or {"error": standardError(status)} when it has none,
// with the fault's header fields.
HttpReply errorReply(int status, const DevFault& fault = {});

// Adds the fault's Retry-After and Server-Timing fields, those it has.
void addFaultFields(HttpReply& reply, const DevFault& fault);

// The transcription result for `audioBytes` of 16 kHz mono 16-bit PCM: the answer's text and
// clean text, words counted, audioMs from the length, confidence 0.9.
QJsonObject transcriptResult(const TranscriptAnswer& answer, qint64 audioBytes);

// The socket's text messages: {"type":"result","result":…} and
// {"type":"error","status":…,"error":{…}}, whose error object is the one of `faultBody` when that
// is an error body, else the standard one.
QByteArray socketResultMessage(const QJsonObject& result);
QByteArray socketErrorMessage(int status, const QByteArray& faultBody);

// The socket's end message: {"type":"end"}.
bool isEndMessage(const QByteArray& text);

} // namespace ondrila
