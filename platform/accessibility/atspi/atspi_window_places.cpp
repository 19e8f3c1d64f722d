#include "platform/accessibility/atspi/atspi_private.h"

#include "platform/accessibility/window_content.h"

namespace ondrila {

std::optional<Accessible> AtspiAccessibility::Private::windowOf(AtspiAccessible* object)
{
    Accessible node(static_cast<AtspiAccessible*>(g_object_ref(object)));
    for (int depth = 0; depth < searchLimit; ++depth) {
        Accessible parent;
        AtspiRole parentRole = ATSPI_ROLE_INVALID;
        if (!ask(node.get(), [&](GError** error) {
                parent = Accessible(atspi_accessible_get_parent(node.get(), error));
                if (parent)
                    parentRole = atspi_accessible_get_role(parent.get(), error);
                return parentRole != ATSPI_ROLE_INVALID;
            }))
            return std::nullopt;
        if (parentRole == ATSPI_ROLE_APPLICATION)
            return node;
        node = parent;
    }
    return std::nullopt;
}

std::optional<QRect> AtspiAccessibility::Private::windowExtents(AtspiAccessible* object)
{
    const std::optional<Accessible> window = windowOf(object);
    const AtspiRef<AtspiComponent> component(window ? atspi_accessible_get_component_iface(window->get()) : nullptr);
    if (!component)
        return std::nullopt;
    // Only its size counts: asked where the application has coordinates.
    const AtspiCoordType coordinates = isWindowRelative(window->get()) ? ATSPI_COORD_TYPE_WINDOW : ATSPI_COORD_TYPE_SCREEN;
    std::optional<QRect> box;
    ask(window->get(), [&](GError** error) {
        box = atspi::rectangle(atspi_component_get_extents(component.get(), coordinates, error));
        return box.has_value();
    });
    return box;
}

bool AtspiAccessibility::Private::isWindowRelative(AtspiAccessible* application)
{
    // GTK 3 names its bridge, GAIL; GTK 4 itself.
    const std::optional<Toolkit> toolkit = toolkitOf(application);
    return toolkit && toolkit->name.compare(u"gtk", Qt::CaseInsensitive) == 0 && toolkit->major >= 4;
}

std::optional<AtspiAccessibility::Private::Content> AtspiAccessibility::Private::windowContent(AtspiAccessible* object)
{
    const QString bus = atspi::busName(object);
    const auto window = focusWindows.find(bus);
    if (window == focusWindows.end())
        return std::nullopt;
    const std::optional<WindowGeometry> geometry = activeWindow.geometry(window->second);
    if (!geometry)
        return std::nullopt;
    const QMargins shadow = activeWindow.clientSideFrame(window->second);
    // The X server answers without the application: the window is measured again only once its
    // size or shadow has changed.
    auto known = contentSizes.find(bus);
    if (known == contentSizes.end() || known->second.client != geometry->client.size() || known->second.shadow != shadow) {
        const std::optional<QRect> extents = windowExtents(object);
        if (!extents)
            return std::nullopt;
        known = contentSizes.insert_or_assign(bus, ContentSize {geometry->client.size(), shadow, extents->size()}).first;
    }
    const std::optional<int> scale = WindowContent::scale(known->second.extents, geometry->client, shadow);
    if (!scale) {
        contentSizes.erase(known);
        return std::nullopt;
    }
    return Content {WindowContent::origin(known->second.extents, geometry->client, shadow, *scale), *scale,
                    known->second.extents};
}

std::optional<QRect> AtspiAccessibility::Private::placeInWindow(Of of, const std::optional<Content>& content,
                                                                std::optional<QRect> relative)
{
    // No place rather than one relative to the window taken for one on the screen.
    if (!content || !relative || relative->width() < 0 || relative->height() <= 0)
        return std::nullopt;
    const QRect inside(QPoint(), content->size);
    // GTK 4's entries answer for a character without setting its place: its top left stays at 0, 0
    // and its size is whatever was in memory.
    if (of == Of::character && (relative->topLeft().isNull() || !inside.contains(*relative)))
        return std::nullopt;
    relative = *relative & inside;
    return relative->isEmpty() ? std::nullopt : std::optional(WindowContent::onScreen(*relative, content->origin));
}

} // namespace ondrila
