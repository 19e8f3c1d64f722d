#include "app/pages/history_overlay.h"

namespace ondrila {

HistoryOverlay historyOverlay(const HistoryOverlayInputs& inputs)
{
    if (inputs.hasItems)
        return HistoryOverlay::none;
    if (!inputs.isSignedIn)
        return HistoryOverlay::signedOut;
    if (inputs.hasError)
        return HistoryOverlay::error;
    if (!inputs.hasLoaded)
        return HistoryOverlay::loading;
    if (inputs.retention != HistoryRetention::never)
        return HistoryOverlay::empty;
    return HistoryOverlay::off;
}

} // namespace ondrila
