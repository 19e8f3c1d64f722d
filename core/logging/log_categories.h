#pragma once

#include <QLoggingCategory>

// One category per component, all under "com.ondrila.app". Transcripts, answers, selected text
// and secrets never go to the log.
namespace ondrila {
Q_DECLARE_LOGGING_CATEGORY(lcSession)
Q_DECLARE_LOGGING_CATEGORY(lcLatency)
Q_DECLARE_LOGGING_CATEGORY(lcAuth)
Q_DECLARE_LOGGING_CATEGORY(lcAudio)
Q_DECLARE_LOGGING_CATEGORY(lcOutputMute)
Q_DECLARE_LOGGING_CATEGORY(lcBilling)
Q_DECLARE_LOGGING_CATEGORY(lcHistory)
Q_DECLARE_LOGGING_CATEGORY(lcGlobeKey)
Q_DECLARE_LOGGING_CATEGORY(lcHotkeys)
} // namespace ondrila
