#pragma once

#include "devserver/dev_fault.h"

#include <QString>

#include <optional>

namespace ondrila {

// Reads a fault from its command-line form: comma-separated key=value items, for example
// "path=/v1/transcribe,status=402,retryAfter=3,delay=500,answerBeforeBodyEnds". Keys: path,
// method (plain routes), status, delay (milliseconds), retryAfter, serverTiming, the switches answerBeforeBodyEnds,
// stopReading, refuseSocket, noAnswer and stall (bare, or =1/=0), and body, which must come last and
// takes the rest of the text, commas included. None, with the reason in `error`, when it does not read.
std::optional<DevFault> parseDevFault(const QString& text, QString& error);

} // namespace ondrila
