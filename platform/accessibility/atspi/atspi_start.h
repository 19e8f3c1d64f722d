#pragma once

namespace ondrila {

// Starts libatspi on the calling thread, which keeps it for the life of the process: no other
// thread may call into it. When the thread runs a GLib context of its own (a QThread's loop once
// keepGlibOffTheGuiThread has run), the accessibility bus and libatspi's events are served there;
// otherwise they stay on GLib's default context. False without an accessibility bus.
bool startAtspi();

} // namespace ondrila
