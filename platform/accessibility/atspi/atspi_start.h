#pragma once

#include <chrono>

namespace ondrila {

enum class AtspiStart {
    running,        // started now or before
    noBus,          // no accessibility bus to be found
    mainThreadBusy, // the main thread did not take its turn in time; a later call tries again
};

// Starts libatspi for the calling thread, which keeps it for the life of the process and must run
// a GLib-based event loop (a QThread's loop is one). Called from any thread but the main one, it
// waits up to `mainThreadLimit` for the main thread to take its short turn.
AtspiStart startAtspi(std::chrono::milliseconds mainThreadLimit = std::chrono::seconds(2));

} // namespace ondrila
