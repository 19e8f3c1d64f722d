#include "tests/e2e/accessible_tree.h"

#include "core/async/serial_worker.h"
#include "platform/accessibility/atspi/atspi_start.h"
#include "tests/support/spin_until.h"

#include <QElapsedTimer>

#include <atspi/atspi.h>

#include <atomic>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace ondrila::e2e {
namespace {

struct Unref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
using Accessible = std::unique_ptr<AtspiAccessible, Unref>;

QString takeText(gchar* text)
{
    const QString value = QString::fromUtf8(text);
    g_free(text);
    return value;
}

bool hasState(AtspiAccessible* object, AtspiStateType state)
{
    AtspiStateSet* states = atspi_accessible_get_state_set(object);
    if (!states)
        return false;
    const bool has = atspi_state_set_contains(states, state);
    g_object_unref(states);
    return has;
}

bool isShowing(AtspiAccessible* object)
{
    return hasState(object, ATSPI_STATE_SHOWING);
}

// Every application the process has on the bus, in the bus's order.
std::vector<Accessible> applicationsOf(qint64 pid)
{
    std::vector<Accessible> applications;
    if (!startAtspi())
        return applications;
    Accessible desktop(atspi_get_desktop(0));
    const gint count = atspi_accessible_get_child_count(desktop.get(), nullptr);
    for (gint i = 0; i < count; ++i) {
        Accessible application(atspi_accessible_get_child_at_index(desktop.get(), i, nullptr));
        if (application && qint64(atspi_accessible_get_process_id(application.get(), nullptr)) == pid) {
            // Each look reads the application afresh. Its cache keeps states: without them,
            // libatspi asks the application for the states of its first items while it takes them
            // in, from inside the connection's dispatch, and that call never returns.
            atspi_accessible_clear_cache(application.get());
            applications.push_back(std::move(application));
        }
    }
    return applications;
}

// The process's application that holds its windows. A process may have several: a Qt program
// with GTK's theme has GTK's too, registered first and without windows.
Accessible applicationOf(qint64 pid)
{
    std::vector<Accessible> applications = applicationsOf(pid);
    if (applications.size() == 1)
        return std::move(applications.front());
    for (Accessible& application : applications) {
        if (atspi_accessible_get_child_count(application.get(), nullptr) > 0)
            return std::move(application);
    }
    return applications.empty() ? Accessible() : std::move(applications.front());
}

// Calls `visit` for each showing element below the application, depth first, until it returns
// true.
void forEachShowing(qint64 pid, const std::function<bool(AtspiAccessible*)>& visit)
{
    constexpr int maxDepth = 16;
    const std::function<bool(AtspiAccessible*, int)> walk = [&](AtspiAccessible* object, int depth) {
        if (depth > maxDepth)
            return false;
        const gint count = atspi_accessible_get_child_count(object, nullptr);
        for (gint i = 0; i < count; ++i) {
            Accessible child(atspi_accessible_get_child_at_index(object, i, nullptr));
            if (!child || !isShowing(child.get()))
                continue;
            if (visit(child.get()) || walk(child.get(), depth + 1))
                return true;
        }
        return false;
    };
    if (const Accessible application = applicationOf(pid))
        walk(application.get(), 0);
}

QString nameOf(AtspiAccessible* object)
{
    return takeText(atspi_accessible_get_name(object, nullptr));
}

// Whether the element's toolkit scales each monitor about its top-left, as Qt does, rather than the
// whole screen about (0, 0), as GTK does.
bool scalesEachMonitor(AtspiAccessible* object)
{
    const Accessible application(atspi_accessible_get_application(object, nullptr));
    return application && takeText(atspi_accessible_get_toolkit_name(application.get(), nullptr)) == QStringLiteral("Qt");
}

// A rectangle the bus gave, at that scale, in device pixels; none when it is empty.
std::optional<QRect> devicePixels(AtspiRect* rect, AtspiAccessible* object, const ProcessUnits& units)
{
    std::optional<QRect> device;
    if (rect && rect->width > 0 && rect->height > 0) {
        const QPointF at(rect->x, rect->y);
        QPointF origin;
        if (scalesEachMonitor(object)) {
            for (const QRect& monitor : units.monitors) {
                if (QRectF(monitor.topLeft(), QSizeF(monitor.size()) / units.scale).contains(at))
                    origin = monitor.topLeft();
            }
        }
        device = QRectF(origin + (at - origin) * units.scale, QSizeF(rect->width, rect->height) * units.scale).toRect();
    }
    g_free(rect);
    return device;
}

// Its place on screen, when it has one.
std::optional<QRect> extentsOf(AtspiAccessible* object, const ProcessUnits& units)
{
    AtspiComponent* component = atspi_accessible_get_component_iface(object);
    if (!component)
        return std::nullopt;
    AtspiRect* rect = atspi_component_get_extents(component, ATSPI_COORD_TYPE_SCREEN, nullptr);
    g_object_unref(component);
    return devicePixels(rect, object, units);
}

// The selection of a text element, or its caret after the character before it.
std::optional<QRect> textBoundsOf(AtspiAccessible* object, const ProcessUnits& units)
{
    AtspiText* text = atspi_accessible_get_text_iface(object);
    if (!text)
        return std::nullopt;
    const auto character = [&](gint offset) {
        return devicePixels(atspi_text_get_character_extents(text, offset, ATSPI_COORD_TYPE_SCREEN, nullptr), object, units);
    };
    std::optional<QRect> bounds;
    if (atspi_text_get_n_selections(text, nullptr) > 0) {
        AtspiRange* range = atspi_text_get_selection(text, 0, nullptr);
        const std::optional<QRect> first = range ? character(range->start_offset) : std::nullopt;
        const std::optional<QRect> last = range ? character(range->end_offset - 1) : std::nullopt;
        if (first && last)
            bounds = *first | *last;
        g_free(range);
    } else if (const gint caret = atspi_text_get_caret_offset(text, nullptr); caret > 0) {
        if (const std::optional<QRect> before = character(caret - 1))
            bounds = QRect(before->x() + before->width(), before->y(), 1, before->height());
    }
    g_object_unref(text);
    return bounds;
}

QString wholeText(AtspiText* text)
{
    const gint length = atspi_text_get_character_count(text, nullptr);
    return takeText(atspi_text_get_text(text, 0, length, nullptr));
}

// Shows `look` the text of the first showing focused element that holds text, if there is one.
void withFocusedText(qint64 pid, const std::function<void(AtspiText*)>& look)
{
    forEachShowing(pid, [&](AtspiAccessible* object) {
        if (!hasState(object, ATSPI_STATE_FOCUSED))
            return false;
        AtspiText* text = atspi_accessible_get_text_iface(object);
        if (!text)
            return false;
        look(text);
        g_object_unref(text);
        return true;
    });
}

// The one thread that every look runs on, whatever it asks: libatspi stays with the first thread
// that used it.
SerialWorker& lookThread()
{
    static auto* const worker = new SerialWorker(QStringLiteral("accessible tree"), QByteArrayLiteral("e2e-atspi"));
    return *worker;
}

// Runs the look on that thread while this thread's event loop goes on: the servers of the test
// process keep answering meanwhile, as they do for a screen reader, whose looks never hold up the
// program's server.
template<typename F>
std::invoke_result_t<F&> offThisThread(F look)
{
    std::optional<std::invoke_result_t<F&>> result;
    std::atomic<bool> done = false;
    lookThread().post([&] {
        result.emplace(look());
        done = true;
    });
    test::spinUntil([&] { return done.load(); }, std::numeric_limits<int>::max());
    return std::move(*result);
}

} // namespace

AccessibleTree::AccessibleTree(qint64 pid, qreal scale)
    : m_pid(pid)
    , m_units {scale, monitorsInDevicePixels()}
{
}

std::optional<std::chrono::milliseconds> AccessibleTree::answerTime() const
{
    return offThisThread([&]() -> std::optional<std::chrono::milliseconds> {
        const std::vector<Accessible> applications = applicationsOf(m_pid);
        if (applications.empty())
            return std::nullopt;
        QElapsedTimer answered;
        answered.start();
        for (const Accessible& application : applications) {
            GError* error = nullptr;
            atspi_accessible_get_child_count(application.get(), &error);
            if (error) {
                g_error_free(error);
                return std::nullopt;
            }
        }
        return std::chrono::milliseconds(answered.elapsed());
    });
}

int AccessibleTree::applicationCount() const
{
    return offThisThread([&] { return int(applicationsOf(m_pid).size()); });
}

std::optional<QRect> AccessibleTree::find(const QString& name) const
{
    return offThisThread([&] {
        std::optional<QRect> found;
        forEachShowing(m_pid, [&](AtspiAccessible* object) {
            if (nameOf(object) == name)
                found = extentsOf(object, m_units);
            return found.has_value();
        });
        return found;
    });
}

QList<QRect> AccessibleTree::findAll(const QString& name) const
{
    return offThisThread([&] {
        QList<QRect> found;
        forEachShowing(m_pid, [&](AtspiAccessible* object) {
            if (nameOf(object) == name) {
                if (const std::optional<QRect> rect = extentsOf(object, m_units))
                    found.append(*rect);
            }
            return false;
        });
        return found;
    });
}

bool AccessibleTree::isSelected(const QString& name) const
{
    // A page's heading may share its name with the sidebar item that shows the page: any of them.
    return offThisThread([&] {
        bool selected = false;
        forEachShowing(m_pid, [&](AtspiAccessible* object) {
            selected = nameOf(object) == name && hasState(object, ATSPI_STATE_SELECTED);
            return selected;
        });
        return selected;
    });
}

bool AccessibleTree::isEnabled(const QString& name) const
{
    return hasStateByName(name, ATSPI_STATE_ENABLED);
}

bool AccessibleTree::isFocused(const QString& name) const
{
    return hasStateByName(name, ATSPI_STATE_FOCUSED);
}

bool AccessibleTree::hasStateByName(const QString& name, int state) const
{
    return offThisThread([&] {
        bool has = false;
        forEachShowing(m_pid, [&](AtspiAccessible* object) {
            if (nameOf(object) != name)
                return false;
            has = hasState(object, AtspiStateType(state));
            return true;
        });
        return has;
    });
}

QStringList AccessibleTree::texts() const
{
    return offThisThread([&] {
        QStringList texts;
        forEachShowing(m_pid, [&](AtspiAccessible* object) {
            if (const QString name = nameOf(object); !name.isEmpty())
                texts.append(name);
            if (AtspiText* text = atspi_accessible_get_text_iface(object)) {
                if (const QString content = wholeText(text); !content.isEmpty())
                    texts.append(content);
                g_object_unref(text);
            }
            return false;
        });
        return texts;
    });
}

QStringList AccessibleTree::listItems() const
{
    return offThisThread([&] {
        QStringList items;
        forEachShowing(m_pid, [&](AtspiAccessible* object) {
            if (atspi_accessible_get_role(object, nullptr) != ATSPI_ROLE_LIST)
                return false;
            const gint count = atspi_accessible_get_child_count(object, nullptr);
            for (gint i = 0; i < count; ++i) {
                if (Accessible child(atspi_accessible_get_child_at_index(object, i, nullptr)); child)
                    items.append(nameOf(child.get()));
            }
            return false;
        });
        return items;
    });
}

QString AccessibleTree::focusedName() const
{
    return offThisThread([&] {
        QString name;
        forEachShowing(m_pid, [&](AtspiAccessible* object) {
            if (hasState(object, ATSPI_STATE_FOCUSED))
                name = nameOf(object);
            return !name.isEmpty();
        });
        return name;
    });
}

std::optional<int> AccessibleTree::focusedCaret() const
{
    return offThisThread([&] {
        std::optional<int> caret;
        withFocusedText(m_pid, [&](AtspiText* text) { caret = atspi_text_get_caret_offset(text, nullptr); });
        return caret;
    });
}

std::optional<QString> AccessibleTree::focusedText() const
{
    return offThisThread([&] {
        std::optional<QString> content;
        withFocusedText(m_pid, [&](AtspiText* text) { content = wholeText(text); });
        return content;
    });
}

std::optional<QRect> AccessibleTree::focusedFrame() const
{
    return offThisThread([&] {
        std::optional<QRect> frame;
        forEachShowing(m_pid, [&](AtspiAccessible* object) {
            AtspiText* text = hasState(object, ATSPI_STATE_FOCUSED) ? atspi_accessible_get_text_iface(object) : nullptr;
            if (!text)
                return false;
            g_object_unref(text);
            frame = extentsOf(object, m_units);
            return true;
        });
        return frame;
    });
}

std::optional<QRect> AccessibleTree::focusedCharacter(int offset) const
{
    return offThisThread([&] {
        std::optional<QRect> place;
        withFocusedText(m_pid, [&](AtspiText* text) {
            AtspiRect* rect = atspi_text_get_character_extents(text, offset, ATSPI_COORD_TYPE_SCREEN, nullptr);
            if (rect)
                place = QRect(rect->x, rect->y, rect->width, rect->height);
            g_free(rect);
        });
        return place;
    });
}

std::optional<QRect> AccessibleTree::textBounds(const QString& name) const
{
    return offThisThread([&] {
        std::optional<QRect> found;
        forEachShowing(m_pid, [&](AtspiAccessible* object) {
            if (nameOf(object) != name)
                return false;
            found = textBoundsOf(object, m_units);
            return true;
        });
        return found;
    });
}

bool AccessibleTree::isInView(const QString& name) const
{
    return offThisThread([&] {
        bool inView = false;
        forEachShowing(m_pid, [&](AtspiAccessible* object) {
            if (nameOf(object) != name)
                return false;
            const std::optional<QRect> place = extentsOf(object, m_units);
            inView = place.has_value();
            Accessible holder(atspi_accessible_get_parent(object, nullptr));
            while (inView && holder && atspi_accessible_get_role(holder.get(), nullptr) != ATSPI_ROLE_APPLICATION) {
                if (const std::optional<QRect> outer = extentsOf(holder.get(), m_units))
                    inView = outer->contains(*place);
                holder = Accessible(atspi_accessible_get_parent(holder.get(), nullptr));
            }
            return true;
        });
        return inView;
    });
}

} // namespace ondrila::e2e
