#pragma once

#include <chrono>

namespace ondrila {

// Puts the program's handling of a lost X server in place of Xlib's, which ends the process from
// whichever thread noticed. Call it on the main thread once the toolkit has opened its own
// connection (the toolkit sets a handler of its own then) and before other threads use X;
// openX11Display puts the handler in place too. A thread that lost the server inside another
// library's call waits `mainThreadExitLimit` for the main thread to end the process (its
// shutdown included) before it ends the process itself: longer than the shutdown may take.
// Without an X11 header, for the program's entry point.
void installX11DisplayLossHandling(std::chrono::milliseconds mainThreadExitLimit);

} // namespace ondrila
