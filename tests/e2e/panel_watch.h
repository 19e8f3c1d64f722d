#pragma once

#include <QList>
#include <QObject>
#include <QRect>
#include <QSocketNotifier>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

using Display = struct _XDisplay;

namespace ondrila::e2e {

// Watches the top-level windows of one process appear on and leave the screen (X map and unmap
// notifications on the root window), each stamped with the moment the event was read. The floating panels are such windows; reading the events in the event loop as
// they arrive keeps the stamps within a fraction of a millisecond of the X server's work.
class PanelWatch : public QObject {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    struct Change {
        unsigned long window = 0;
        bool mapped = false;
        TimePoint at;
    };

    PanelWatch();
    ~PanelWatch() override;

    bool isOpen() const { return m_display != nullptr; }
    // Only windows of this process are recorded from now on.
    void watchProcess(qint64 pid) { m_pid = pid; }

    // The first window mapped at or after `since`, waiting for it up to the timeout.
    std::optional<Change> waitForMap(TimePoint since, std::chrono::milliseconds timeout);
    // The first moment at or after `since` that the window left the screen, waiting for it up to
    // the timeout.
    std::optional<TimePoint> waitForUnmap(unsigned long window, TimePoint since, std::chrono::milliseconds timeout);
    // Whether any of the process's windows is on the screen now.
    bool anyMapped() const;
    // The window's place on the screen, none when it is gone.
    std::optional<QRect> frameOf(unsigned long window) const;
    // The process of the window the window manager calls active, -1 if none.
    qint64 activeProcess() const;

private:
    // The first change recorded that is wanted, waiting for it up to the timeout.
    std::optional<Change> waitForChange(const std::function<bool(const Change&)>& wanted,
                                        std::chrono::milliseconds timeout);
    void readEvents();
    qint64 processOf(unsigned long window) const;

    Display* m_display = nullptr;
    std::unique_ptr<QSocketNotifier> m_notifier;
    qint64 m_pid = -1;
    QList<Change> m_changes;
};

} // namespace ondrila::e2e
