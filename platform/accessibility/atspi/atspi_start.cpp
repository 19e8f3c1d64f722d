#include "platform/accessibility/atspi/atspi_start.h"

#include <atspi/atspi.h>

namespace ondrila {

// atspi_init sets the bus up on GLib's default context; nothing is read from it before it moves
// to this thread's context, since no other thread's loop serves the default one.
bool startAtspi()
{
    if (atspi_is_initialized())
        return true;
    // atspi_init counts as done even when it finds no bus.
    if (!atspi_get_a11y_bus() || atspi_init() > 1)
        return false;
    if (GMainContext* own = g_main_context_get_thread_default())
        atspi_set_main_context(own);
    return true;
}

} // namespace ondrila
