#pragma once

#include "core/async/sleep.h"
#include "core/async/job.h"
#include "platform/accessibility/accessibility_access.h"

#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>
#include <optional>

namespace ondrila {

class AppSettings;
class SelectionPillPresenter;
class TextIO;

// Shows the selection pill beside a selection of three words or more in another application.
// Every sign that the selection may have moved (a selection or focus change in the watched
// application, a released mouse button) hides the pill and restarts a 0.6 s wait; when it ends,
// a snapshot decides whether the pill comes back. Focus moving to another application hides the
// pill and watches that application instead. Main thread only.
class SelectionWatcher : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds settleDelay {600};
    static constexpr int minimumWords = 3;

    // `isActive` is the shell's condition: signed in, not paused, and no recording HUD, Quick
    // Actions or result panel showing.
    SelectionWatcher(TextIO& textIO, AppSettings& settings, SelectionPillPresenter& pill, std::function<bool()> isActive,
                     SleepFunction sleep = sleepFor, QObject* parent = nullptr);

    // Listens to the accessibility events and starts watching the active application.
    void start();
    // Watches the application that has the focus now, unless a focus event comes before the
    // answer: that event tells where the focus is, the answer only where it was when asked.
    void watchFocusedApplication();
    // Watches another application (none, or the program itself: no application).
    void observe(std::optional<qint64> pid);
    std::optional<qint64> observedPid() const { return m_observed; }
    // Hides the pill and restarts the wait.
    void scheduleCheck();
    // For a pointer source: the left mouse button went up somewhere.
    void mouseReleased() { scheduleCheck(); }

private:
    void onAccessibilityEvent(const AccessibilityEvent& event);
    static QCoro::Task<> checkLater(QPointer<SelectionWatcher> self, SleepFunction sleep, std::stop_token stop);
    static QCoro::Task<> watchAnswer(QPointer<SelectionWatcher> self);
    QCoro::Task<> checkSelection(std::stop_token stop);

    TextIO& m_textIO;
    AppSettings& m_settings;
    SelectionPillPresenter& m_pill;
    const std::function<bool()> m_isActive;
    const SleepFunction m_sleep;
    std::optional<qint64> m_observed;
    quint64 m_focusEvents = 0; // focus events seen so far
    Job<> m_check;
};

} // namespace ondrila
