#include "platform/accessibility/atspi/atspi_private.h"

namespace ondrila {

bool AtspiAccessibility::Private::isKonsoleTerminal(AtspiAccessible* object)
{
    const std::pair key {atspi::busName(object), atspi::pathOf(object)};
    if (const auto known = konsoleTerminals.find(key); known != konsoleTerminals.end())
        return known->second;
    AtspiRole role = ATSPI_ROLE_INVALID;
    if (!ask(object, [&](GError** error) {
            role = atspi_accessible_get_role(object, error);
            return role != ATSPI_ROLE_INVALID;
        }))
        return false;
    const Accessible application(atspi_accessible_get_application(object, nullptr));
    const std::optional<Toolkit> toolkit = application ? toolkitOf(application.get()) : std::nullopt;
    if (!toolkit)
        return false;
    // VTE's terminals (GTK) count characters, as their text has them.
    const bool konsole = role == ATSPI_ROLE_TERMINAL && toolkit->name.startsWith(u"qt", Qt::CaseInsensitive);
    konsoleTerminals[key] = konsole;
    return konsole;
}

// Its scroll bar, a child of it, tells where its lines lie: its value is the top line shown, its
// maximum the screen's top line.
std::optional<KonsoleCells> AtspiAccessibility::Private::konsoleCells(AtspiAccessible* object, AtspiText* text)
{
    std::optional<KonsoleCells> cells;
    ask(object, [&](GError** error) {
        const gint count = atspi_text_get_character_count(text, error);
        if (*error || count <= 0)
            return false;
        const std::optional<QRect> last
            = atspi::rectangle(atspi_text_get_character_extents(text, count - 1, ATSPI_COORD_TYPE_SCREEN, error));
        const std::optional<qint64> columns = last ? KonsoleCells::columnsFrom(*last, count) : std::nullopt;
        if (*error || !columns)
            return false;
        const gint children = atspi_accessible_get_child_count(object, error);
        for (gint i = 0; i < children && !*error && !cells; ++i) {
            const Accessible child(atspi_accessible_get_child_at_index(object, i, error));
            if (!child || *error || atspi_accessible_get_role(child.get(), error) != ATSPI_ROLE_SCROLL_BAR)
                continue;
            const AtspiRef<AtspiValue> value(atspi_accessible_get_value_iface(child.get()));
            if (!value)
                continue;
            const gdouble shown = atspi_value_get_current_value(value.get(), error);
            const gdouble screen = *error ? 0 : atspi_value_get_maximum_value(value.get(), error);
            if (!*error && shown >= 0 && screen >= shown)
                cells = KonsoleCells {*columns, qint64(shown), qint64(screen)};
        }
        return cells.has_value();
    });
    return cells;
}

std::optional<TextRange> AtspiAccessibility::Private::konsoleSelection(AtspiAccessible* object, AtspiText* text)
{
    const std::optional<KonsoleCells> cells = konsoleCells(object, text);
    std::optional<TextRange> range;
    if (!cells)
        return std::nullopt;
    ask(object, [&](GError** error) {
        const gint selections = atspi_text_get_n_selections(text, error);
        if (selections > 0) {
            AtspiRange* selected = atspi_text_get_selection(text, 0, error);
            if (selected && selected->end_offset >= selected->start_offset)
                range = cells->selection(selected->start_offset, selected->end_offset);
            g_free(selected);
        } else if (selections == 0) {
            const gint caret = atspi_text_get_caret_offset(text, error);
            if (caret >= 0)
                range = TextRange {cells->caret(caret), 0};
        }
        return range.has_value();
    });
    return range;
}

std::optional<QString> AtspiAccessibility::Private::konsoleText(AtspiAccessible* object, AtspiText* text, TextRange range)
{
    if (range.length == 0)
        return QString();
    const std::optional<std::pair<qint64, qint64>> cells = KonsoleCells::cellsOf(range);
    std::optional<QString> value;
    if (!cells)
        return std::nullopt;
    ask(object, [&](GError** error) {
        gchar* read = atspi_text_get_text(text, gint(cells->first), gint(cells->second), error);
        if (read)
            value = atspi::takeText(read);
        return value.has_value();
    });
    return value;
}

// It tells its cells' places from its own top left.
std::optional<QRect> AtspiAccessibility::Private::konsoleBounds(AtspiAccessible* object, AtspiText* text, TextRange range)
{
    const std::optional<KonsoleCells> cells = konsoleCells(object, text);
    const AtspiRef<AtspiComponent> component(atspi_accessible_get_component_iface(object));
    if (!cells || !component || range.location < 0 || range.length < 0)
        return std::nullopt;
    std::optional<QRect> box;
    ask(object, [&](GError** error) {
        const std::optional<QRect> terminal
            = atspi::rectangle(atspi_component_get_extents(component.get(), ATSPI_COORD_TYPE_SCREEN, error));
        const auto cell = [&](qint64 offset) {
            return *error ? std::nullopt
                          : atspi::rectangle(atspi_text_get_character_extents(text, gint(cells->shown(offset)),
                                                                              ATSPI_COORD_TYPE_SCREEN, error));
        };
        const std::optional<QRect> first = terminal ? cell(range.location) : std::nullopt;
        const std::optional<QRect> last = range.length > 1 ? cell(range.end() - 1) : first;
        if (*error || !first || !last)
            return false;
        box = cells->box(*first, *last, terminal->size());
        if (box && range.length == 0)
            box->setWidth(0);
        if (box)
            box->translate(terminal->topLeft());
        return box.has_value();
    });
    return box;
}

// Its caret is never moved from outside: that moves the cursor of the program running in it.
bool AtspiAccessibility::Private::konsoleSetSelection(AtspiAccessible* object, AtspiText* text, TextRange range)
{
    const std::optional<KonsoleCells> cells = konsoleCells(object, text);
    if (!cells || range.location < 0 || range.length <= 0)
        return false;
    return ask(object, [&](GError** error) {
        return bool(atspi_text_set_selection(text, 0, gint(cells->shown(range.location)),
                                             gint(cells->shown(range.end() - 1)), error));
    });
}

} // namespace ondrila
