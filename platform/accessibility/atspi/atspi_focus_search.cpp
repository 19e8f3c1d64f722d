#include "platform/accessibility/atspi/atspi_private.h"

#include "platform/accessibility/focus_choice.h"

#include <algorithm>
#include <thread>

namespace ondrila {
namespace {

// How long an application that shows a window active but nothing focused is given to show the
// element it last showed focused, and how often it is asked meanwhile.
constexpr std::chrono::milliseconds focusCatchUp {200};
constexpr std::chrono::milliseconds focusPoll {4};

} // namespace

void AtspiAccessibility::Private::focusGained(AtspiAccessible* element, qint64 pid)
{
    // The window system has given the window the focus before the application shows it.
    const std::optional<FocusedApplication> focused = activeWindow.read();
    lastFocus[atspi::busName(element)] = {Accessible(static_cast<AtspiAccessible*>(g_object_ref(element))),
                                          focused && focused->pid == pid ? focused->window : 0};
}

// GTK 4 shows every element as visible, a field on a stack's or notebook's page switched away from
// among them, and tells nothing else of such a page: the field loses the focus while its window
// stays active (the focus goes to nothing when the page shown has nothing to focus, and no focus
// event follows). A keyboard grab, as while our trigger key is down, takes the window's active
// state in the same step, before the application answers.
void AtspiAccessibility::Private::focusLost(AtspiAccessible* element)
{
    const auto last = lastFocus.find(atspi::busName(element));
    if (last == lastFocus.end() || atspi::pathOf(last->second.element.get()) != atspi::pathOf(element)
        || !isWindowRelative(element))
        return;
    const std::optional<Accessible> window = windowOf(element);
    if (!window)
        return;
    atspi_accessible_clear_cache(window->get());
    bool active = false;
    ask(window->get(), [&](GError**) {
        active = atspi::hasState(window->get(), ATSPI_STATE_ACTIVE);
        return true;
    });
    if (active)
        lastFocus.erase(last);
}

std::optional<std::pair<AccessibleElement, bool>> AtspiAccessibility::Private::focusedIn(const Accessible& application,
                                                                                        quint32 focusedWindow)
{
    const QString bus = atspi::busName(application.get());
    atspi_accessible_clear_cache(application.get());
    // Each snapshot asks again an application that was left alone: it may be back by now, and
    // costs one time-out if it is not.
    quietUntil.erase(bus);
    focusWindows[bus] = focusedWindow;
    // An application that shows no element as showing is walked through whole below its active
    // windows, where its focus is. That walk is long: the element its last focus event named is
    // asked first, and taken while it shows the focus, which it shows only in an active window.
    const bool showsNothing = isWindowRelative(application.get());
    const auto last = lastFocus.find(bus);
    // Whether the element the application last showed focused is in that state now.
    const auto elementHas = [&](AtspiStateType state) {
        AtspiAccessible* element = last->second.element.get();
        atspi_accessible_clear_cache(element);
        bool found = false;
        ask(element, [&](GError**) {
            found = atspi::hasState(element, state);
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
            active = atspi::hasState(window.get(), ATSPI_STATE_ACTIVE);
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
        const bool named = last != lastFocus.end() && atspi::pathOf(last->second.element.get()) == atspi::pathOf(node.get());
        return FocusCandidate {named, bool(atspi::textOf(node.get()))};
    };
    using Next = FocusChoice<Accessible>::Next;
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
        const Next next = focused && node.get() != windows[window].get() ? choice.offer(node, window, candidate(node))
                                                                          : Next::goOn;
        if (next == Next::done)
            break;
        // The walk goes on only below it: what is pending lies beside it.
        if (next == Next::below)
            pending.clear();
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
            lastFocus[atspi::busName(node.get())] = {node, focusedWindow};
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

} // namespace ondrila
