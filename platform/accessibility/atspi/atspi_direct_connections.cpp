#include "platform/accessibility/atspi/atspi_direct_connections.h"

namespace ondrila {
// Ready whenever a noted application has a direct connection that is not served here yet.
struct AtspiDirectConnections::Watch {
    GSource source;
    AtspiDirectConnections* owner;

    static gboolean prepare(GSource* source, gint* timeout)
    {
        *timeout = -1;
        return reinterpret_cast<Watch*>(source)->owner->anyToMove();
    }
    static gboolean check(GSource* source) { return reinterpret_cast<Watch*>(source)->owner->anyToMove(); }
    static gboolean dispatch(GSource* source, GSourceFunc, gpointer)
    {
        reinterpret_cast<Watch*>(source)->owner->moveAll();
        return G_SOURCE_CONTINUE;
    }

    static GSourceFuncs funcs;
};

GSourceFuncs AtspiDirectConnections::Watch::funcs = {&prepare, &check, &dispatch, nullptr, nullptr, nullptr};

AtspiDirectConnections::AtspiDirectConnections(GMainContext* context)
    : m_context(context)
    , m_sharedBus(atspi_get_a11y_bus())
    , m_watch(g_source_new(&Watch::funcs, sizeof(Watch)))
{
    reinterpret_cast<Watch*>(m_watch)->owner = this;
    g_source_attach(m_watch, m_context);
}

AtspiDirectConnections::~AtspiDirectConnections()
{
    g_source_destroy(m_watch);
    g_source_unref(m_watch);
    for (const auto& [application, served] : m_applications)
        g_object_unref(application);
}

void AtspiDirectConnections::keep(AtspiAccessible* object)
{
    AtspiApplication* application = object ? object->parent.app : nullptr;
    if (!application)
        return;
    auto [entry, added] = m_applications.try_emplace(application, nullptr);
    if (added)
        g_object_ref(application);
    move(application, entry->second);
}

bool AtspiDirectConnections::isDirect(const AtspiApplication* application) const
{
    return application->bus && application->bus != m_sharedBus;
}

bool AtspiDirectConnections::anyToMove() const
{
    for (const auto& [application, served] : m_applications) {
        if (isDirect(application) ? application->bus != served : application->bus == nullptr)
            return true;
    }
    return false;
}

void AtspiDirectConnections::moveAll()
{
    for (auto entry = m_applications.begin(); entry != m_applications.end();) {
        // An application that went away has no connection left.
        if (!entry->first->bus) {
            g_object_unref(entry->first);
            entry = m_applications.erase(entry);
            continue;
        }
        move(entry->first, entry->second);
        ++entry;
    }
}

void AtspiDirectConnections::move(AtspiApplication* application, DBusConnection*& served)
{
    if (!isDirect(application) || application->bus == served)
        return;
    atspi_dbus_connection_setup_with_g_main(application->bus, m_context);
    served = application->bus;
}

} // namespace ondrila
