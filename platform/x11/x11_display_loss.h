#pragma once

namespace ondrila {

// Puts the program's handling of a lost X server in place of Xlib's, which ends the process from
// whichever thread noticed. Call it on the main thread once the toolkit has opened its own
// connection (the toolkit sets a handler of its own then) and before other threads use X;
// openX11Display calls it too. Without an X11 header, for the program's entry point.
void installX11DisplayLossHandling();

} // namespace ondrila
