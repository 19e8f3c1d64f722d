#include "platform/accessibility/atspi/atspi_accessibility.h"

#include "platform/accessibility/atspi/atspi_calls.h"
#include "platform/accessibility/atspi/atspi_direct_connections.h"
#include "platform/accessibility/atspi/atspi_start.h"
#include "platform/accessibility/atspi/x11_active_window.h"
#include "platform/accessibility/character_box.h"
#include "platform/accessibility/extents_scale.h"
#include "platform/accessibility/focus_choice.h"
#include "platform/accessibility/kept_scales.h"
#include "platform/accessibility/window_content.h"

#include <atspi/atspi.h>

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace ondrila {
namespace {

using SteadyClock = std::chrono::steady_clock;

// How long an application that shows a window active but nothing focused is given to show the
// element it last showed focused, and how often it is asked meanwhile.
constexpr std::chrono::milliseconds focusCatchUp {200};
constexpr std::chrono::milliseconds focusPoll {4};

// An owned reference to a GObject of libatspi.
template<typename T>
class Ref {
public:
    Ref() = default;
    explicit Ref(T* object)
        : m_object(object)
    {
    }
    Ref(const Ref& other)
        : m_object(other.m_object ? static_cast<T*>(g_object_ref(other.m_object)) : nullptr)
    {
    }
    Ref& operator=(Ref other)
    {
        std::swap(m_object, other.m_object);
        return *this;
    }
    ~Ref()
    {
        if (m_object)
            g_object_unref(m_object);
    }

    T* get() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    T* m_object = nullptr;
};

using Accessible = Ref<AtspiAccessible>;

QString takeText(gchar* text)
{
    const QString value = QString::fromUtf8(text);
    g_free(text);
    return value;
}

QString busName(AtspiAccessible* object)
{
    const AtspiApplication* app = object->parent.app;
    return app && app->bus_name ? QString::fromUtf8(app->bus_name) : QString();
}

QString pathOf(AtspiAccessible* object)
{
    return object->parent.path ? QString::fromUtf8(object->parent.path) : QString();
}

bool hasState(AtspiAccessible* object, AtspiStateType state)
{
    AtspiStateSet* states = atspi_accessible_get_state_set(object);
    if (!states)
        return false;
    const bool found = atspi_state_set_contains(states, state);
    g_object_unref(states);
    return found;
}

Ref<AtspiText> textOf(AtspiAccessible* object)
{
    return object ? Ref<AtspiText>(atspi_accessible_get_text_iface(object)) : Ref<AtspiText>();
}

std::optional<QRect> rectangle(AtspiRect* rect)
{
    if (!rect)
        return std::nullopt;
    const QRect value(rect->x, rect->y, rect->width, rect->height);
    g_free(rect);
    return value;
}

} // namespace

struct AtspiAccessibility::Private {
    explicit Private(QByteArray displayName)
        : activeWindow(std::move(displayName))
    {
    }

    ~Private()
    {
        for (auto& [key, object] : elements)
            g_object_unref(object);
    }

    enum class Answer { given, refused, none };

    bool start();
    // Runs one question to an application; false when the application is being left alone or
    // the question failed.
    template<typename F>
    bool ask(AtspiAccessible* object, F&& question);
    // Runs one question even to an application that is being left alone. One that runs into the
    // time-out (no answer) leaves the application alone for the quiet period.
    template<typename F>
    Answer put(AtspiAccessible* object, F&& question);
    // Whether the application may be asked now: false during its quiet period.
    bool mayAsk(AtspiAccessible* object);
    void quieten(AtspiAccessible* object) { quietUntil[busName(object)] = SteadyClock::now() + quietPeriod; }

    AccessibleElement remember(AtspiAccessible* object, TextUnit unit);
    AtspiAccessible* find(const AccessibleElement& element);
    // Every application the process has on the bus: GTK and Qt each register one, and Qt
    // loads GTK for its platform theme on several desktops.
    std::vector<Accessible> applicationsOf(qint64 pid);
    // The focused element below the application's windows, active windows first, and whether
    // it is in an active one. `window` is the X window that has the focus.
    std::optional<std::pair<AccessibleElement, bool>> focusedIn(const Accessible& application, quint32 window);
    std::optional<qint64> pidOf(AtspiAccessible* object);
    // The window that holds the element: the child of its application above it.
    std::optional<Accessible> windowOf(AtspiAccessible* object);
    std::optional<QRect> windowExtents(AtspiAccessible* object);
    // Forgets the element an application that shows nothing as showing last showed focused, once
    // it loses the focus while its window stays active.
    void focusLost(AtspiAccessible* element);
    TextUnit unitOf(AtspiAccessible* application);
    // The toolkit an application names on the bus, and its major version, asked once per
    // application; none while it does not answer.
    struct Toolkit {
        QString name;
        int major = 0;
    };
    std::optional<Toolkit> toolkitOf(AtspiAccessible* application);
    // Chromium, and the Electron applications built on it, build their tree of elements only once
    // an assistive technology asks for an element's attributes, as screen readers do. Asks the
    // application of the object once if it is Chromium's, and does not wait for its tree: as its
    // window becomes active, and at a snapshot for one active before the program listened.
    void wake(AtspiAccessible* object);
    // Whether the application tells its places only relative to its windows (GTK 4, which has no
    // screen coordinates, and shows none of its elements as showing), asked once per application.
    bool isWindowRelative(AtspiAccessible* application);
    // For an element of such an application: where the content of the window that had the focus
    // when its focused element was last found lies on the screen, and the application's scale.
    struct Content {
        QPointF origin; // in units of the scale
        int scale = 1;
        QSize size;
    };
    std::optional<Content> windowContent(AtspiAccessible* object);
    // A rectangle the element's application tells in the coordinates it has: on the screen, or
    // relative to its window's content, put on the screen. A character's place is one inside the
    // content; an element's, the part of it there.
    enum class Of { character, element };
    template<typename F>
    std::optional<QRect> place(AtspiAccessible* object, Of of, F&& extents);

    static void onEvent(AtspiEvent* event, void* data);

    X11ActiveWindow activeWindow;
    std::optional<AtspiDirectConnections> direct; // when the calling thread runs a context of its own
    bool started = false;
    bool startFailed = false;
    std::map<QString, SteadyClock::time_point> quietUntil; // bus name → end of its quiet period
    std::map<QString, qint64> pids;                        // bus name → process id
    std::set<QString> wakeLooked;                          // bus names looked at for wake()
    // The element an application last showed focused, and the X window that had the focus then
    // (0 when it was not that application's).
    struct LastFocus {
        Accessible element;
        quint32 window = 0;
    };
    std::map<QString, LastFocus> lastFocus; // by bus name
    KeptScales extentsScales; // by bus name
    std::map<QString, Toolkit> toolkits; // by bus name
    // The X window that had the focus when an application's focused element was last found, and
    // that window's content size on the bus as last measured beside its X geometry, by bus name.
    struct ContentSize {
        QSize client;
        QMargins shadow;
        QSize extents;
    };
    std::map<QString, quint32> focusWindows;
    std::map<QString, ContentSize> contentSizes;
    std::map<std::pair<QString, QString>, AtspiAccessible*> elements;
    std::deque<std::pair<QString, QString>> elementOrder;
    std::function<void(const AccessibilityEvent&)> handler;
};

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
    const auto quiet = quietUntil.find(busName(object));
    if (quiet == quietUntil.end())
        return true;
    if (SteadyClock::now() < quiet->second)
        return false;
    quietUntil.erase(quiet);
    return true;
}

template<typename F>
bool AtspiAccessibility::Private::ask(AtspiAccessible* object, F&& question)
{
    return mayAsk(object) && put(object, std::forward<F>(question)) == Answer::given;
}

template<typename F>
AtspiAccessibility::Private::Answer AtspiAccessibility::Private::put(AtspiAccessible* object, F&& question)
{
    const auto now = SteadyClock::now();
    GError* error = nullptr;
    const bool answered = question(&error);
    const bool failed = error != nullptr || !answered;
    if (error)
        g_error_free(error);
    if (!failed)
        return Answer::given;
    // An answer, however late, is kept: a busy application is not a stopped one.
    if (SteadyClock::now() - now < messageTimeout - std::chrono::milliseconds(50))
        return Answer::refused;
    quieten(object);
    return Answer::none;
}

AccessibleElement AtspiAccessibility::Private::remember(AtspiAccessible* object, TextUnit unit)
{
    constexpr std::size_t kept = 256;
    std::pair key {busName(object), pathOf(object)};
    if (!elements.contains(key)) {
        elements.emplace(key, static_cast<AtspiAccessible*>(g_object_ref(object)));
        elementOrder.push_back(key);
        if (elementOrder.size() > kept) {
            g_object_unref(elements.at(elementOrder.front()));
            elements.erase(elementOrder.front());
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
    const QString bus = busName(object);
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
    const QString bus = busName(application);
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
    if (!wakeLooked.insert(busName(object)).second)
        return;
    const Accessible application(atspi_accessible_get_application(object, nullptr));
    const std::optional<Toolkit> toolkit = application ? toolkitOf(application.get()) : std::nullopt;
    if (!toolkit || toolkit->name != u"Chromium")
        return;
    ask(application.get(), [&](GError** error) {
        GHashTable* attributes = atspi_accessible_get_attributes(application.get(), error);
        if (attributes)
            g_hash_table_unref(attributes);
        return attributes != nullptr;
    });
}

bool AtspiAccessibility::Private::isWindowRelative(AtspiAccessible* application)
{
    // GTK 3 names its bridge, GAIL; GTK 4 itself.
    const std::optional<Toolkit> toolkit = toolkitOf(application);
    return toolkit && toolkit->name.compare(u"gtk", Qt::CaseInsensitive) == 0 && toolkit->major >= 4;
}

std::optional<AtspiAccessibility::Private::Content> AtspiAccessibility::Private::windowContent(AtspiAccessible* object)
{
    const QString bus = busName(object);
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

template<typename F>
std::optional<QRect> AtspiAccessibility::Private::place(AtspiAccessible* object, Of of, F&& extents)
{
    if (!isWindowRelative(object))
        return extents(ATSPI_COORD_TYPE_SCREEN);
    // No place rather than one relative to the window taken for one on the screen.
    const std::optional<Content> content = windowContent(object);
    std::optional<QRect> relative = content ? extents(ATSPI_COORD_TYPE_WINDOW) : std::nullopt;
    if (!relative || relative->width() < 0 || relative->height() <= 0)
        return std::nullopt;
    const QRect inside(QPoint(), content->size);
    // GTK 4's entries answer for a character without setting its place: its top left stays at 0, 0
    // and its size is whatever was in memory.
    if (of == Of::character && (relative->topLeft().isNull() || !inside.contains(*relative)))
        return std::nullopt;
    relative = *relative & inside;
    return relative->isEmpty() ? std::nullopt : std::optional(WindowContent::onScreen(*relative, content->origin));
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
    if (kind == AccessibilityEvent::Kind::focusGained && pid) {
        // The window system has given the window the focus before the application shows it.
        const std::optional<FocusedApplication> focused = self->activeWindow.read();
        self->lastFocus[busName(event->source)]
            = {Accessible(static_cast<AtspiAccessible*>(g_object_ref(event->source))),
               focused && focused->pid == *pid ? focused->window : 0};
    }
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
        if (d->quietUntil.contains(busName(application.get())))
            break;
    }
    return found;
}

std::optional<std::pair<AccessibleElement, bool>> AtspiAccessibility::Private::focusedIn(const Accessible& application,
                                                                                        quint32 focusedWindow)
{
    atspi_accessible_clear_cache(application.get());
    // Each snapshot asks again an application that was left alone: it may be back by now, and
    // costs one time-out if it is not.
    quietUntil.erase(busName(application.get()));
    focusWindows[busName(application.get())] = focusedWindow;
    // An application that shows no element as showing is walked through whole below its active
    // windows, where its focus is. That walk is long: the element its last focus event named is
    // asked first, and taken while it shows the focus, which it shows only in an active window.
    const bool showsNothing = isWindowRelative(application.get());
    const auto last = lastFocus.find(busName(application.get()));
    // Whether the element the application last showed focused is in that state now.
    const auto elementHas = [&](AtspiStateType state) {
        AtspiAccessible* element = last->second.element.get();
        atspi_accessible_clear_cache(element);
        bool found = false;
        ask(element, [&](GError**) {
            found = hasState(element, state);
            return true;
        });
        return found;
    };
    if (showsNothing && last != lastFocus.end() && (last->second.window == 0 || last->second.window == focusedWindow)
        && elementHas(ATSPI_STATE_FOCUSED)) {
        last->second.window = focusedWindow;
        return std::pair {remember(last->second.element.get(), unitOf(application.get())), true};
    }

    // Active windows first, then the others; below them, depth first through what is showing, as
    // far as FocusChoice looks for the focused element that holds the text.
    std::vector<Accessible> windows;
    std::size_t activeCount = 0;
    const auto isActive = [this](const Accessible& window) {
        bool active = false;
        ask(window.get(), [&](GError**) {
            active = hasState(window.get(), ATSPI_STATE_ACTIVE);
            return true;
        });
        return active;
    };
    gint count = 0;
    if (!ask(application.get(), [&](GError** error) {
            count = atspi_accessible_get_child_count(application.get(), error);
            return count >= 0;
        }))
        return std::nullopt;
    for (gint i = 0; i < count; ++i) {
        Accessible window;
        ask(application.get(), [&](GError** error) {
            window = Accessible(atspi_accessible_get_child_at_index(application.get(), i, error));
            return bool(window);
        });
        if (!window)
            continue;
        const bool active = isActive(window);
        windows.insert(active ? windows.begin() : windows.end(), window);
        activeCount += active ? 1 : 0;
    }

    // Each entry with the index of its window.
    std::vector<std::pair<Accessible, std::size_t>> pending;
    for (std::size_t i = windows.size(); i-- > 0;)
        pending.emplace_back(windows[i], i);
    const auto candidate = [&](const Accessible& node) {
        const bool named = last != lastFocus.end() && pathOf(last->second.element.get()) == pathOf(node.get());
        return FocusCandidate {named, bool(textOf(node.get()))};
    };
    FocusChoice<Accessible> choice;
    for (int visited = 0; !pending.empty() && visited < searchLimit; ++visited) {
        const auto [node, window] = pending.back();
        pending.pop_back();
        if (!choice.walks(window))
            break;
        bool focused = false;
        bool showing = false;
        gint children = 0;
        const bool answered = ask(node.get(), [&](GError** error) {
            AtspiStateSet* states = atspi_accessible_get_state_set(node.get());
            focused = states && atspi_state_set_contains(states, ATSPI_STATE_FOCUSED);
            showing = states && atspi_state_set_contains(states, ATSPI_STATE_SHOWING);
            if (states)
                g_object_unref(states);
            children = atspi_accessible_get_child_count(node.get(), error);
            return true;
        });
        if (!answered)
            return std::nullopt;
        if (focused && node.get() != windows[window].get() && choice.offer(node, window, candidate(node)))
            break;
        if (!showing && !(showsNothing && window < activeCount))
            continue;
        for (gint i = children - 1; i >= 0; --i) {
            Accessible child(atspi_accessible_get_child_at_index(node.get(), i, nullptr));
            if (child)
                pending.emplace_back(child, window);
        }
    }
    if (const auto& chosen = choice.chosen()) {
        const auto& [node, window] = *chosen;
        const bool active = window < activeCount;
        if (active)
            lastFocus[busName(node.get())] = {node, focusedWindow};
        return std::pair {remember(node.get(), unitOf(application.get())), active};
    }
    // The element the application last showed focused, if the window that had the focus then has
    // it now: the focus may have moved to a window of the application that shows no focus on the
    // bus (one without accessible elements, or none focused).
    if (windows.empty() || last == lastFocus.end() || last->second.window == 0 || last->second.window != focusedWindow)
        return std::nullopt;
    AtspiAccessible* element = last->second.element.get();
    // A window was active with nothing focused below it. The application may have lost the focus
    // during the walk: GTK drops its window's active state and its field's focus in one step when
    // another client grabs the keyboard. Or it is catching up: when the grab ends, GTK shows its
    // window active at once and its field focused only once its loop is next idle. Its windows
    // are asked again, and the element is waited for while one stays active; the focus may also
    // have gone to something that shows none on the bus.
    for (const auto deadline = SteadyClock::now() + focusCatchUp; activeCount > 0;) {
        activeCount = std::size_t(std::count_if(windows.begin(), windows.begin() + std::ptrdiff_t(activeCount), isActive));
        if (activeCount == 0)
            break;
        if (elementHas(ATSPI_STATE_FOCUSED))
            return std::pair {remember(element, unitOf(application.get())), true};
        if (SteadyClock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(focusPoll);
    }
    // None of its windows active, though the window system gives the process the focus: the
    // application has not caught up with it yet, or takes another client's keyboard grab for a
    // loss of focus (GTK at once, Qt after 0.4 s), as while our trigger key is down. Its focus is
    // where it last showed it, as long as that element still shows: a background window may still
    // show the element. GTK 4 shows every element as visible: one that lost the focus inside its
    // active window was forgotten then (focusLost).
    if (elementHas(showsNothing ? ATSPI_STATE_VISIBLE : ATSPI_STATE_SHOWING))
        return std::pair {remember(element, unitOf(application.get())), false};
    return std::nullopt;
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
    const Ref<AtspiText> text = textOf(object);
    if (!text)
        return std::nullopt;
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

std::optional<qint64> AtspiAccessibility::characterCount(const AccessibleElement& element)
{
    AtspiAccessible* object = d->find(element);
    const Ref<AtspiText> text = textOf(object);
    gint count = -1;
    if (!text || !d->ask(object, [&](GError** error) {
            count = atspi_text_get_character_count(text.get(), error);
            return count >= 0;
        }))
        return std::nullopt;
    return count;
}

std::optional<QString> AtspiAccessibility::text(const AccessibleElement& element, TextRange range)
{
    AtspiAccessible* object = d->find(element);
    const Ref<AtspiText> text = textOf(object);
    std::optional<QString> value;
    if (!text || range.location < 0)
        return std::nullopt;
    d->ask(object, [&](GError** error) {
        gchar* read = atspi_text_get_text(text.get(), gint(range.location), gint(range.end()), error);
        // Konsole gives each line's end with it.
        if (read)
            value = textPrefix(takeText(read), range.length, element.unit);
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
    const Ref<AtspiText> text = textOf(object);
    std::optional<QRect> box;
    if (!text || range.location < 0)
        return std::nullopt;
    const gint first = gint(range.location);
    const gint last = gint(range.end()) - 1;
    const auto characterBox = [&](gint offset, GError** error) {
        return d->place(object, Private::Of::character, [&](AtspiCoordType coordinates) {
            std::optional<QRect> character =
                rectangle(atspi_text_get_character_extents(text.get(), offset, coordinates, error));
            if (!character || (character->x() < 0 && character->y() < 0))
                return std::optional<QRect>();
            return std::optional(CharacterBox::withHeight(*character));
        });
    };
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
                                              : rectangle(atspi_text_get_range_extents(text.get(), first, last,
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
    const Ref<AtspiComponent> component(atspi_accessible_get_component_iface(object));
    std::optional<QRect> box;
    if (!component)
        return std::nullopt;
    d->ask(object, [&](GError** error) {
        box = d->place(object, Private::Of::element, [&](AtspiCoordType coordinates) {
            return rectangle(atspi_component_get_extents(component.get(), coordinates, error));
        });
        return box.has_value();
    });
    return box;
}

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
    const Ref<AtspiComponent> component(window ? atspi_accessible_get_component_iface(window->get()) : nullptr);
    if (!component)
        return std::nullopt;
    // Only its size counts: asked where the application has coordinates.
    const AtspiCoordType coordinates = isWindowRelative(window->get()) ? ATSPI_COORD_TYPE_WINDOW : ATSPI_COORD_TYPE_SCREEN;
    std::optional<QRect> box;
    ask(window->get(), [&](GError** error) {
        box = rectangle(atspi_component_get_extents(component.get(), coordinates, error));
        return box.has_value();
    });
    return box;
}

// GTK 4 shows every element as visible, a field on a stack's or notebook's page switched away from
// among them, and tells nothing else of such a page: the field loses the focus while its window
// stays active (the focus goes to nothing when the page shown has nothing to focus, and no focus
// event follows). A keyboard grab, as while our trigger key is down, takes the window's active
// state in the same step, before the application answers.
void AtspiAccessibility::Private::focusLost(AtspiAccessible* element)
{
    const auto last = lastFocus.find(busName(element));
    if (last == lastFocus.end() || pathOf(last->second.element.get()) != pathOf(element) || !isWindowRelative(element))
        return;
    const std::optional<Accessible> window = windowOf(element);
    if (!window)
        return;
    atspi_accessible_clear_cache(window->get());
    bool active = false;
    ask(window->get(), [&](GError**) {
        active = hasState(window->get(), ATSPI_STATE_ACTIVE);
        return true;
    });
    if (active)
        lastFocus.erase(last);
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
    const Ref<AtspiText> text = textOf(object);
    if (!text || range.location < 0 || range.length < 0)
        return false;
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
    const Ref<AtspiEditableText> editable(atspi_accessible_get_editable_text_iface(object));
    const Ref<AtspiText> readable = textOf(object);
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
    d->quietUntil.erase(busName(object));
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
