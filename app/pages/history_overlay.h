#pragma once

#include "core/api/history_retention.h"

namespace ondrila {

// What the History page shows over its list while the list is empty.
enum class HistoryOverlay { none, signedOut, error, loading, empty, off };

struct HistoryOverlayInputs {
    bool hasItems = false;
    bool isSignedIn = false;
    bool hasError = false;
    bool hasLoaded = false;
    HistoryRetention retention = HistoryRetention::forever;
};

// The first state that holds, in this order: signed out, a load error, not loaded yet, History
// kept, History off; none while there are entries.
HistoryOverlay historyOverlay(const HistoryOverlayInputs& inputs);

} // namespace ondrila
