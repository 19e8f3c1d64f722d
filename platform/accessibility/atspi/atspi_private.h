#pragma once

#include "platform/accessibility/atspi/atspi_accessibility.h"
#include "platform/accessibility/atspi/atspi_direct_connections.h"
#include "platform/accessibility/atspi/x11_active_window.h"
#include "platform/accessibility/kept_scales.h"
#include "platform/accessibility/konsole_cells.h"

#include <atspi/atspi.h>

#include <QMargins>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

// What the files of the accessibility bus's implementation share: its private state, the
// questions to applications, and libatspi's objects held by reference.
namespace ondrila {

// An owned reference to a GObject of libatspi.
template<typename T>
class AtspiRef {
public:
    AtspiRef() = default;
    explicit AtspiRef(T* object)
        : m_object(object)
    {
    }
    AtspiRef(const AtspiRef& other)
        : m_object(other.m_object ? static_cast<T*>(g_object_ref(other.m_object)) : nullptr)
    {
    }
    AtspiRef& operator=(AtspiRef other)
    {
        std::swap(m_object, other.m_object);
        return *this;
    }
    ~AtspiRef()
    {
        if (m_object)
            g_object_unref(m_object);
    }

    T* get() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    T* m_object = nullptr;
};

using Accessible = AtspiRef<AtspiAccessible>;

namespace atspi {

inline QString takeText(gchar* text)
{
    const QString value = QString::fromUtf8(text);
    g_free(text);
    return value;
}

inline QString busName(AtspiAccessible* object)
{
    const AtspiApplication* app = object->parent.app;
    return app && app->bus_name ? QString::fromUtf8(app->bus_name) : QString();
}

inline QString pathOf(AtspiAccessible* object)
{
    return object->parent.path ? QString::fromUtf8(object->parent.path) : QString();
}

inline bool hasState(AtspiAccessible* object, AtspiStateType state)
{
    AtspiStateSet* states = atspi_accessible_get_state_set(object);
    if (!states)
        return false;
    const bool found = atspi_state_set_contains(states, state);
    g_object_unref(states);
    return found;
}

inline AtspiRef<AtspiText> textOf(AtspiAccessible* object)
{
    return object ? AtspiRef<AtspiText>(atspi_accessible_get_text_iface(object)) : AtspiRef<AtspiText>();
}

inline std::optional<QRect> rectangle(AtspiRect* rect)
{
    if (!rect)
        return std::nullopt;
    const QRect value(rect->x, rect->y, rect->width, rect->height);
    g_free(rect);
    return value;
}

} // namespace atspi

struct AtspiAccessibility::Private {
    using SteadyClock = std::chrono::steady_clock;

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
    bool ask(AtspiAccessible* object, F&& question)
    {
        return mayAsk(object) && put(object, std::forward<F>(question)) == Answer::given;
    }
    // Runs one question even to an application that is being left alone. One that runs into the
    // time-out (no answer) leaves the application alone for the quiet period.
    template<typename F>
    Answer put(AtspiAccessible* object, F&& question)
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
    // Whether the application may be asked now: false during its quiet period.
    bool mayAsk(AtspiAccessible* object);
    void quieten(AtspiAccessible* object) { quietUntil[atspi::busName(object)] = SteadyClock::now() + quietPeriod; }

    AccessibleElement remember(AtspiAccessible* object, TextUnit unit);
    AtspiAccessible* find(const AccessibleElement& element);
    // Every application the process has on the bus: GTK and Qt each register one, and Qt
    // loads GTK for its platform theme on several desktops.
    std::vector<Accessible> applicationsOf(qint64 pid);
    std::optional<qint64> pidOf(AtspiAccessible* object);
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
    // application of the object if it is Chromium's, and does not wait for its tree: as its
    // window becomes active, and at a snapshot for one active before the program listened. An
    // application is looked at again until it has answered.
    void wake(AtspiAccessible* object);

    // The focus search (atspi_focus_search.cpp).
    //
    // The focused element below the application's windows, active windows first, and whether
    // it is in an active one. `window` is the X window that has the focus.
    std::optional<std::pair<AccessibleElement, bool>> focusedIn(const Accessible& application, quint32 window);
    // Keeps the element an application shows focused, with the X window that has the focus.
    void focusGained(AtspiAccessible* element, qint64 pid);
    // Forgets the element an application that shows nothing as showing last showed focused, once
    // it loses the focus while its window stays active.
    void focusLost(AtspiAccessible* element);

    // Places of GTK 4's applications, which tell them relative to their windows
    // (atspi_window_places.cpp).
    //
    // The window that holds the element: the child of its application above it.
    std::optional<Accessible> windowOf(AtspiAccessible* object);
    std::optional<QRect> windowExtents(AtspiAccessible* object);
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
    std::optional<QRect> place(AtspiAccessible* object, Of of, F&& extents)
    {
        if (!isWindowRelative(object))
            return extents(ATSPI_COORD_TYPE_SCREEN);
        const std::optional<Content> content = windowContent(object);
        return placeInWindow(of, content, content ? extents(ATSPI_COORD_TYPE_WINDOW) : std::nullopt);
    }
    static std::optional<QRect> placeInWindow(Of of, const std::optional<Content>& content, std::optional<QRect> relative);

    // Konsole's terminal (atspi_konsole_terminal.cpp).
    //
    // Whether the element is the terminal of Konsole or of a program that embeds it, which counts
    // in cells of its grid.
    bool isKonsoleTerminal(AtspiAccessible* object);
    // Its cells as they lie now; none while that cannot be read.
    std::optional<KonsoleCells> konsoleCells(AtspiAccessible* object, AtspiText* text);
    // What AccessibilityAccess asks of it, in cells from the top of its scrollback.
    std::optional<TextRange> konsoleSelection(AtspiAccessible* object, AtspiText* text);
    std::optional<QString> konsoleText(AtspiAccessible* object, AtspiText* text, TextRange range);
    std::optional<QRect> konsoleBounds(AtspiAccessible* object, AtspiText* text, TextRange range);
    bool konsoleSetSelection(AtspiAccessible* object, AtspiText* text, TextRange range);

    // A character's box from the application, on the screen; KDE's text editor gives none a
    // height, which the distance between two of its lines then gives (atspi_character_box.cpp).
    std::optional<QRect> characterBox(AtspiAccessible* object, AtspiText* text, int offset, GError** error);
    std::optional<int> lineHeightAt(AtspiText* text, int offset, int top, GError** error);

    static void onEvent(AtspiEvent* event, void* data);

    X11ActiveWindow activeWindow;
    std::optional<AtspiDirectConnections> direct; // when the calling thread runs a context of its own
    bool started = false;
    bool startFailed = false;
    std::map<QString, SteadyClock::time_point> quietUntil; // bus name → end of its quiet period
    std::map<QString, qint64> pids;                        // bus name → process id
    std::set<QString> wakeAnswered;                        // bus names that answered wake()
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
    // Whether each element asked about is Konsole's terminal, by bus name and path.
    std::map<std::pair<QString, QString>, bool> konsoleTerminals;
    std::function<void(const AccessibilityEvent&)> handler;
};

} // namespace ondrila
