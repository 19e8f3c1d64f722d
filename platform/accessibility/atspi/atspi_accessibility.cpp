#include "platform/accessibility/atspi/atspi_accessibility.h"

#include "platform/accessibility/atspi/atspi_calls.h"
#include "platform/accessibility/atspi/atspi_private.h"
#include "platform/accessibility/atspi/atspi_start.h"
#include "platform/accessibility/character_box.h"
#include "platform/accessibility/extents_scale.h"

#include <algorithm>
#include <utility>

namespace ondrila {

bool AtspiAccessibility::Private::start()
{
    if (started || startFailed)
        return started;
    // Also for applications that have just appeared, which libatspi would otherwise give 15 s.
    const int timeout = int(messageTimeout.count());
    atspi_set_timeout(timeout, timeout);
    started = startAtspi();
    startFailed = !started;
    if (GMainContext* own = g_main_context_get_thread_default(); started && own && own != g_main_context_default())
        direct.emplace(own);
    return started;
}

bool AtspiAccessibility::Private::mayAsk(AtspiAccessible* object)
{
    if (direct)
        direct->keep(object);
    const auto quiet = quietUntil.find(atspi::busName(object));
    if (quiet == quietUntil.end())
        return true;
    if (SteadyClock::now() < quiet->second)
        return false;
    quietUntil.erase(quiet);
    return true;
}

AccessibleElement AtspiAccessibility::Private::remember(AtspiAccessible* object, TextUnit unit)
{
    constexpr std::size_t kept = 256;
    std::pair key {atspi::busName(object), atspi::pathOf(object)};
    if (!elements.contains(key)) {
        elements.emplace(key, static_cast<AtspiAccessible*>(g_object_ref(object)));
        elementOrder.push_back(key);
        if (elementOrder.size() > kept) {
            g_object_unref(elements.at(elementOrder.front()));
            elements.erase(elementOrder.front());
            konsoleTerminals.erase(elementOrder.front());
            elementOrder.pop_front();
        }
    }
    return AccessibleElement {key.first, key.second, unit};
}

AtspiAccessible* AtspiAccessibility::Private::find(const AccessibleElement& element)
{
    if (!start())
        return nullptr;
    const auto found = elements.find({element.application, element.path});
    return found == elements.end() ? nullptr : found->second;
}

std::optional<qint64> AtspiAccessibility::Private::pidOf(AtspiAccessible* object)
{
    const QString bus = atspi::busName(object);
    if (bus.isEmpty())
        return std::nullopt;
    if (const auto known = pids.find(bus); known != pids.end())
        return known->second;
    // The bus daemon answers this, not the application.
    GError* error = nullptr;
    const guint pid = atspi_accessible_get_process_id(object, &error);
    if (error) {
        g_error_free(error);
        return std::nullopt;
    }
    pids[bus] = qint64(pid);
    return qint64(pid);
}

std::vector<Accessible> AtspiAccessibility::Private::applicationsOf(qint64 pid)
{
    // The registry answers for the desktop, not the applications.
    Accessible desktop(atspi_get_desktop(0));
    if (!desktop)
        return {};
    std::vector<Accessible> applications;
    const gint count = atspi_accessible_get_child_count(desktop.get(), nullptr);
    for (gint i = 0; i < count; ++i) {
        Accessible application(atspi_accessible_get_child_at_index(desktop.get(), i, nullptr));
        if (application && direct)
            direct->keep(application.get());
        if (application && pidOf(application.get()) == pid)
            applications.push_back(application);
    }
    return applications;
}

std::optional<AtspiAccessibility::Private::Toolkit> AtspiAccessibility::Private::toolkitOf(AtspiAccessible* application)
{
    const QString bus = atspi::busName(application);
    if (const auto known = toolkits.find(bus); known != toolkits.end())
        return known->second;
    gchar* name = nullptr;
    gchar* version = nullptr;
    const bool answered = ask(application, [&](GError** error) {
        name = atspi_accessible_get_toolkit_name(application, error);
        if (name)
            version = atspi_accessible_get_toolkit_version(application, error);
        return version != nullptr;
    });
    std::optional<Toolkit> toolkit;
    if (answered)
        toolkit = toolkits[bus] = Toolkit {QString::fromUtf8(name), int(g_ascii_strtoll(version, nullptr, 10))};
    g_free(name);
    g_free(version);
    return toolkit;
}

TextUnit AtspiAccessibility::Private::unitOf(AtspiAccessible* application)
{
    // Qt's bridge counts text in UTF-16 code units where AT-SPI asks for characters.
    const std::optional<Toolkit> toolkit = toolkitOf(application);
    const bool qt = toolkit && toolkit->name.startsWith(u"qt", Qt::CaseInsensitive);
    return qt ? TextUnit::utf16 : TextUnit::codePoints;
}

void AtspiAccessibility::Private::wake(AtspiAccessible* object)
{
    const QString bus = atspi::busName(object);
    if (wakeAnswered.contains(bus))
        return;
    const Accessible application(atspi_accessible_get_application(object, nullptr));
    const std::optional<Toolkit> toolkit = application ? toolkitOf(application.get()) : std::nullopt;
    if (!toolkit)
        return;
    // A busy one is asked again at its next activation or snapshot: it builds its tree only once
    // it has answered.
    const bool answered = toolkit->name != u"Chromium" || ask(application.get(), [&](GError** error) {
        GHashTable* attributes = atspi_accessible_get_attributes(application.get(), error);
        if (attributes)
            g_hash_table_unref(attributes);
        return attributes != nullptr;
    });
    if (answered)
        wakeAnswered.insert(bus);
}

void AtspiAccessibility::Private::onEvent(AtspiEvent* event, void* data)
{
    auto* self = static_cast<Private*>(data);
    const QByteArray type(event->type);
    std::optional<AccessibilityEvent::Kind> kind;
    if (type.startsWith("object:state-changed:focused") && event->detail1 == 1)
        kind = AccessibilityEvent::Kind::focusGained;
    else if (type.startsWith("object:text-selection-changed") || type.startsWith("object:text-caret-moved"))
        kind = AccessibilityEvent::Kind::selectionChanged;
    if (event->source && self->direct)
        self->direct->keep(event->source);
    if (type.startsWith("object:state-changed:focused") && event->detail1 == 0 && event->source)
        self->focusLost(event->source);
    if (type.startsWith("window:activate") && event->source)
        self->wake(event->source);
    const std::optional<qint64> pid = kind && event->source ? self->pidOf(event->source) : std::nullopt;
    if (kind == AccessibilityEvent::Kind::focusGained && pid)
        self->focusGained(event->source, *pid);
    if (pid && self->handler)
        self->handler(AccessibilityEvent {*kind, *pid});
    g_boxed_free(ATSPI_TYPE_EVENT, event); // the listener owns its copy
}

AtspiAccessibility::AtspiAccessibility(QByteArray displayName)
    : d(std::make_unique<Private>(std::move(displayName)))
{
}

AtspiAccessibility::~AtspiAccessibility()
{
    if (d->handler) {
        atspi_event_listener_deregister_from_callback(&Private::onEvent, d.get(), "object:state-changed:focused", nullptr);
        atspi_event_listener_deregister_from_callback(&Private::onEvent, d.get(), "object:text-selection-changed", nullptr);
        atspi_event_listener_deregister_from_callback(&Private::onEvent, d.get(), "window:activate", nullptr);
        atspi_event_listener_deregister_from_callback(&Private::onEvent, d.get(), "object:text-caret-moved", nullptr);
    }
}

std::optional<FocusedApplication> AtspiAccessibility::focusedApplication()
{
    return d->activeWindow.read();
}

std::optional<AccessibleElement> AtspiAccessibility::focusedElement(const FocusedApplication& target)
{
    if (!d->start())
        return std::nullopt;
    // The application whose focus is in an active window, else the first with a focus at all.
    std::optional<AccessibleElement> found;
    for (const Accessible& application : d->applicationsOf(target.pid)) {
        const auto focused = d->focusedIn(application, target.window);
        if (!focused)
            d->wake(application.get());
        if (focused && focused->second)
            return focused->first;
        if (focused && !found)
            found = focused->first;
        // One that let a question run out is of a stopped or busy process: so are the others.
        if (d->quietUntil.contains(atspi::busName(application.get())))
            break;
    }
    return found;
}

namespace {

std::optional<ElementRole> elementRole(AtspiRole role)
{
    switch (role) {
    case ATSPI_ROLE_INVALID:
        return std::nullopt;
    case ATSPI_ROLE_PASSWORD_TEXT:
        return ElementRole::password;
    case ATSPI_ROLE_TERMINAL:
        return ElementRole::terminal;
    default:
        return ElementRole::other;
    }
}

} // namespace

std::optional<ElementRole> AtspiAccessibility::role(const AccessibleElement& element)
{
    AtspiAccessible* object = d->find(element);
    if (!object)
        return std::nullopt;
    AtspiRole role = ATSPI_ROLE_INVALID;
    if (!d->ask(object, [&](GError** error) {
            role = atspi_accessible_get_role(object, error);
            return role != ATSPI_ROLE_INVALID;
        }))
        return std::nullopt;
    return elementRole(role);
}

// The role alone first: nothing more is asked of a password field. The rest goes out at once,
// with the character before the caret where it was last seen; asked again if it has moved.
WriteContext AtspiAccessibility::writeContext(const AccessibleElement& element, bool withCharacterBefore,
                                              std::optional<qint64> caretGuess)
{
    AtspiAccessible* object = d->find(element);
    WriteContext context;
    if (!object || !d->mayAsk(object))
        return context;
    // Konsole's cells are read one question after another.
    if (d->isKonsoleTerminal(object))
        return AccessibilityAccess::writeContext(element, withCharacterBefore, caretGuess);
    if (!d->mayAsk(object)) // it let that question run out
        return context;
    const int timeout = int(messageTimeout.count());
    {
        AtspiCalls calls(object, timeout);
        const int role = calls.role();
        const std::optional<quint32> answer = calls.unsignedAnswer(role);
        context.role = answer ? elementRole(AtspiRole(*answer)) : std::nullopt;
        if (calls.timedOut()) {
            d->quieten(object);
            return context;
        }
    }
    if (context.role == ElementRole::password)
        return context;

    AtspiCalls calls(object, timeout);
    const int selections = calls.selectionCount();
    const int firstSelection = calls.firstSelection();
    const int caret = calls.caretOffset();
    const int characters = calls.characterCount();
    const bool guessed = withCharacterBefore && caretGuess && *caretGuess >= 1;
    const int before = guessed ? calls.text(gint(*caretGuess - 1), gint(*caretGuess)) : -1;

    const std::optional<qint32> count = calls.integerAnswer(selections);
    const std::optional<std::pair<qint32, qint32>> selected = calls.pairAnswer(firstSelection);
    const std::optional<qint32> caretOffset = calls.integerAnswer(caret);
    if (count > 0 && selected && selected->second >= selected->first)
        context.selection = TextRange {selected->first, selected->second - selected->first};
    else if (count == 0 && caretOffset >= 0)
        context.selection = TextRange {*caretOffset, 0};
    if (const std::optional<qint32> characterCount = calls.integerAnswer(characters); characterCount >= 0)
        context.characterCount = characterCount;
    std::optional<QString> guessedBefore = calls.textAnswer(before);
    if (guessedBefore)
        guessedBefore = textPrefix(*guessedBefore, 1, element.unit);
    if (calls.timedOut()) {
        d->quieten(object);
        return context;
    }
    if (withCharacterBefore) {
        const std::optional<TextRange>& selection = context.selection;
        context.characterBefore = guessed && selection == TextRange {*caretGuess, 0}
                                      ? guessedBefore
                                      : characterBeforeCaret(*this, element, selection);
    }
    return context;
}

std::optional<TextRange> AtspiAccessibility::selection(const AccessibleElement& element)
{
    AtspiAccessible* object = d->find(element);
    const AtspiRef<AtspiText> text = atspi::textOf(object);
    if (!text)
        return std::nullopt;
    if (d->isKonsoleTerminal(object))
        return d->konsoleSelection(object, text.get());
    std::optional<TextRange> range;
    d->ask(object, [&](GError** error) {
        const gint selections = atspi_text_get_n_selections(text.get(), error);
        if (selections > 0) {
            AtspiRange* selected = atspi_text_get_selection(text.get(), 0, error);
            if (selected && selected->end_offset >= selected->start_offset)
                range = TextRange {selected->start_offset, selected->end_offset - selected->start_offset};
            g_free(selected);
        } else if (selections == 0) {
            const gint caret = atspi_text_get_caret_offset(text.get(), error);
            if (caret >= 0)
                range = TextRange {caret, 0};
        }
        return range.has_value();
    });
    return range;
}

// Konsole's: a wide character's second cell gives no text, and a character with combining marks
// fills one.
std::optional<QString> AtspiAccessibility::characterBefore(const AccessibleElement& element, qint64 offset)
{
    AtspiAccessible* object = d->find(element);
    if (!object || offset < 1 || !d->isKonsoleTerminal(object))
        return AccessibilityAccess::characterBefore(element, offset);
    const qint64 from = std::max<qint64>(offset - 2, 0);
    const std::optional<QString> cells = text(element, TextRange {from, offset - from});
    return cells ? KonsoleCells::lastCharacter(*cells) : std::nullopt;
}

std::optional<qint64> AtspiAccessibility::characterCount(const AccessibleElement& element)
{
    AtspiAccessible* object = d->find(element);
    const AtspiRef<AtspiText> text = atspi::textOf(object);
    gint count = -1;
    if (!text || !d->ask(object, [&](GError** error) {
            count = atspi_text_get_character_count(text.get(), error);
            return count >= 0;
        }))
        return std::nullopt;
    if (d->isKonsoleTerminal(object)) {
        const std::optional<KonsoleCells> cells = d->konsoleCells(object, text.get());
        return cells ? std::optional(cells->characterCount(count)) : std::nullopt;
    }
    return count;
}

std::optional<QString> AtspiAccessibility::text(const AccessibleElement& element, TextRange range)
{
    AtspiAccessible* object = d->find(element);
    const AtspiRef<AtspiText> text = atspi::textOf(object);
    std::optional<QString> value;
    if (!text || range.location < 0)
        return std::nullopt;
    if (d->isKonsoleTerminal(object))
        return d->konsoleText(object, text.get(), range);
    d->ask(object, [&](GError** error) {
        gchar* read = atspi_text_get_text(text.get(), gint(range.location), gint(range.end()), error);
        // Cut to the length asked: not every toolkit stops there.
        if (read)
            value = textPrefix(atspi::takeText(read), range.length, element.unit);
        return value.has_value();
    });
    return value;
}

// Every offset asked stays below the text's end: Qt's bridge reads the character after each one
// it is asked about (its range extents even take in the end offset), so an offset at the end
// makes the application warn of a position out of range.
std::optional<QRect> AtspiAccessibility::bounds(const AccessibleElement& element, TextRange range)
{
    AtspiAccessible* object = d->find(element);
    const AtspiRef<AtspiText> text = atspi::textOf(object);
    std::optional<QRect> box;
    if (!text || range.location < 0)
        return std::nullopt;
    if (d->isKonsoleTerminal(object))
        return d->konsoleBounds(object, text.get(), range);
    const gint first = gint(range.location);
    const gint last = gint(range.end()) - 1;
    const auto characterBox = [&](gint offset, GError** error) { return d->characterBox(object, text.get(), offset, error); };
    if (range.length == 0) {
        // No character at the end of the text: the caret there has no place of its own.
        const std::optional<qint64> count = characterCount(element);
        if (!count || range.location >= *count)
            return std::nullopt;
        d->ask(object, [&](GError** error) {
            box = characterBox(first, error);
            if (box)
                *box = QRect(box->x(), box->y(), 0, std::max(box->height(), 0));
            return box.has_value();
        });
        return box;
    }
    d->ask(object, [&](GError** error) {
        // The last character alone, and the range before it: toolkits disagree on whether a
        // range's end offset is in it.
        // An application that tells places relative to its windows has no range extents: the
        // first character stands for the range before the last.
        box = characterBox(last, error);
        if (box && last > first) {
            std::optional<QRect> before = d->isWindowRelative(object)
                                              ? characterBox(first, error)
                                              : atspi::rectangle(atspi_text_get_range_extents(text.get(), first, last,
                                                                                        ATSPI_COORD_TYPE_SCREEN, error));
            if (before)
                before = CharacterBox::withHeightOf(*before, *box);
            box = before && before->width() > 0 && before->height() > 0 ? *before | *box : std::optional<QRect>();
        }
        if (box && (box->width() <= 0 || box->height() <= 0))
            box.reset();
        return box.has_value();
    });
    return box;
}

std::optional<QRect> AtspiAccessibility::frame(const AccessibleElement& element)
{
    AtspiAccessible* object = d->find(element);
    if (!object)
        return std::nullopt;
    const AtspiRef<AtspiComponent> component(atspi_accessible_get_component_iface(object));
    std::optional<QRect> box;
    if (!component)
        return std::nullopt;
    d->ask(object, [&](GError** error) {
        box = d->place(object, Private::Of::element, [&](AtspiCoordType coordinates) {
            return atspi::rectangle(atspi_component_get_extents(component.get(), coordinates, error));
        });
        return box.has_value();
    });
    return box;
}

WindowScale AtspiAccessibility::extentsScale(const AccessibleElement& element, quint32 window,
                                             const std::vector<QRect>& rects)
{
    // The X server answers without the application: its answer tells whether the last
    // measurement still holds.
    const std::optional<WindowGeometry> geometry = d->activeWindow.geometry(window);
    if (!geometry)
        return {};
    AtspiAccessible* object = d->find(element);
    if (object && d->isWindowRelative(object)) {
        // Its places are put on the screen in units of its scale, which GTK scales about the
        // screen's origin.
        const std::optional<Private::Content> content = d->windowContent(object);
        return {content ? std::optional(UnitScale {qreal(content->scale), QPoint()}) : std::nullopt, geometry->outer()};
    }
    return d->extentsScales.read(element.application, window, *geometry, rects, [&]() -> std::optional<UnitScale> {
        const std::optional<QRect> extents = object ? d->windowExtents(object) : std::nullopt;
        return extents ? ExtentsScale::measure(*extents, *geometry) : std::nullopt;
    });
}

bool AtspiAccessibility::setSelection(const AccessibleElement& element, TextRange range)
{
    AtspiAccessible* object = d->find(element);
    const AtspiRef<AtspiText> text = atspi::textOf(object);
    if (!text || range.location < 0 || range.length < 0)
        return false;
    if (d->isKonsoleTerminal(object))
        return d->konsoleSetSelection(object, text.get(), range);
    return d->ask(object, [&](GError** error) {
        if (range.length == 0) {
            const gint selections = atspi_text_get_n_selections(text.get(), nullptr);
            if (selections > 0)
                atspi_text_remove_selection(text.get(), 0, nullptr);
            return bool(atspi_text_set_caret_offset(text.get(), gint(range.location), error));
        }
        const gint selections = atspi_text_get_n_selections(text.get(), error);
        const gint start = gint(range.location);
        const gint end = gint(range.end());
        return bool(selections > 0 ? atspi_text_set_selection(text.get(), 0, start, end, error)
                                   : atspi_text_add_selection(text.get(), start, end, error));
    });
}

// The deletion and the insertion each get their own answer: one that does not come in time does
// not keep the next from being sent, since the application handles them in order when it can.
WriteAnswer AtspiAccessibility::replaceText(const AccessibleElement& element, TextRange range, const QString& text)
{
    AtspiAccessible* object = d->find(element);
    if (!object || range.location < 0 || range.length < 0 || !d->mayAsk(object))
        return WriteAnswer::refused;
    const AtspiRef<AtspiEditableText> editable(atspi_accessible_get_editable_text_iface(object));
    const AtspiRef<AtspiText> readable = atspi::textOf(object);
    if (!editable)
        return WriteAnswer::refused;
    const QByteArray utf8 = text.toUtf8();
    // The length argument is in the toolkit's unit: Qt's bridge cuts the text to that many UTF-16
    // units; ATK-based toolkits take bytes.
    const gint length = gint(element.unit == TextUnit::utf16 ? text.size() : utf8.size());
    bool unanswered = false;
    const auto send = [&](auto&& question) {
        const Private::Answer answer = d->put(object, question);
        unanswered = unanswered || answer == Private::Answer::none;
        return answer != Private::Answer::refused;
    };
    if (range.length > 0 && !send([&](GError** error) {
            return atspi_editable_text_delete_text(editable.get(), gint(range.location), gint(range.end()), error);
        }))
        return WriteAnswer::refused;
    if (!text.isEmpty() && !send([&](GError** error) {
            return atspi_editable_text_insert_text(editable.get(), gint(range.location), utf8.constData(), length, error);
        }))
        return WriteAnswer::refused;
    if (readable) {
        send([&](GError** error) {
            return atspi_text_set_caret_offset(readable.get(), gint(range.location + textLength(text, element.unit)), error);
        });
    }
    return unanswered ? WriteAnswer::unanswered : WriteAnswer::done;
}

bool AtspiAccessibility::awaitAnswer(const AccessibleElement& element, std::chrono::milliseconds limit)
{
    AtspiAccessible* object = d->find(element);
    if (!object)
        return false;
    AtspiCalls calls(object, int(limit.count()));
    if (!calls.answered(calls.role()))
        return false;
    d->quietUntil.erase(atspi::busName(object));
    return true;
}

void AtspiAccessibility::listen(std::function<void(const AccessibilityEvent&)> handler)
{
    if (!d->start() || d->handler)
        return;
    d->handler = std::move(handler);
    atspi_event_listener_register_from_callback(&Private::onEvent, d.get(), nullptr, "object:state-changed:focused",
                                                nullptr);
    atspi_event_listener_register_from_callback(&Private::onEvent, d.get(), nullptr, "object:text-selection-changed",
                                                nullptr);
    atspi_event_listener_register_from_callback(&Private::onEvent, d.get(), nullptr, "window:activate", nullptr);
    // KDE's text editor tells a selection made with the keys only by its caret's move.
    atspi_event_listener_register_from_callback(&Private::onEvent, d.get(), nullptr, "object:text-caret-moved", nullptr);
}

} // namespace ondrila
