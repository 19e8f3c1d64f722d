#pragma once

#include <atspi/atspi.h>

#include <map>

namespace ondrila {

// Keeps libatspi's direct connections to applications served by this thread.
//
// An application may offer a connection of its own beside the accessibility bus (GTK's do).
// libatspi opens it on this thread, when the bus brings the address, and sets it up on GLib's
// default context, which no thread's loop serves (keepGlibOffTheGuiThread): there it is read only
// while this thread waits for an answer through it, and the answers and time-outs of the
// questions libatspi sends on its own wait until then. Every application met here has its direct
// connection moved to this thread's context as soon as it exists: at once when it is asked
// something, and otherwise at the next turn of this thread's event loop.
class AtspiDirectConnections {
public:
    // `context` is the calling thread's; its event loop runs the moves. libatspi has started.
    explicit AtspiDirectConnections(GMainContext* context);
    ~AtspiDirectConnections();
    AtspiDirectConnections(const AtspiDirectConnections&) = delete;
    AtspiDirectConnections& operator=(const AtspiDirectConnections&) = delete;

    // Notes the object's application and moves its direct connection here if it has one by now.
    void keep(AtspiAccessible* object);

private:
    struct Watch;

    bool isDirect(const AtspiApplication* application) const;
    bool anyToMove() const;
    void moveAll();
    void move(AtspiApplication* application, DBusConnection*& served);

    GMainContext* m_context;
    DBusConnection* m_sharedBus; // the accessibility bus
    GSource* m_watch;
    // Application → the connection already served here (nullptr while it uses the shared bus).
    std::map<AtspiApplication*, DBusConnection*> m_applications;
};

} // namespace ondrila
