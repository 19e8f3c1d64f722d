#include "core/logging/log_categories.h"

namespace ondrila {
Q_LOGGING_CATEGORY(lcSession, "com.ondrila.app.session")
Q_LOGGING_CATEGORY(lcLatency, "com.ondrila.app.latency")
Q_LOGGING_CATEGORY(lcAuth, "com.ondrila.app.auth")
Q_LOGGING_CATEGORY(lcAudio, "com.ondrila.app.audio")
Q_LOGGING_CATEGORY(lcOutputMute, "com.ondrila.app.output-mute")
Q_LOGGING_CATEGORY(lcBilling, "com.ondrila.app.billing")
Q_LOGGING_CATEGORY(lcHistory, "com.ondrila.app.history")
Q_LOGGING_CATEGORY(lcGlobeKey, "com.ondrila.app.globe-key")
Q_LOGGING_CATEGORY(lcHotkeys, "com.ondrila.app.hotkeys")
} // namespace ondrila
