#include "app/input/selection_watcher.h"

#include "app/input/own_text_field.h"
#include "app/input/selection_pill_presenter.h"
#include "app/input/text_io.h"
#include "app/shell/app_settings.h"
#include "core/session/word_counter.h"

namespace ondrila {

SelectionWatcher::SelectionWatcher(TextIO& textIO, AppSettings& settings, SelectionPillPresenter& pill,
                                   std::function<bool()> isActive, SleepFunction sleep, QObject* parent)
    : QObject(parent)
    , m_textIO(textIO)
    , m_settings(settings)
    , m_pill(pill)
    , m_isActive(std::move(isActive))
    , m_sleep(std::move(sleep))
{
}

void SelectionWatcher::start()
{
    connect(&m_textIO, &TextIO::accessibilityEvent, this, &SelectionWatcher::onAccessibilityEvent);
    watchFocusedApplication();
}

void SelectionWatcher::watchFocusedApplication()
{
    QCoro::Task<> watching = watchAnswer(QPointer(this));
    Q_UNUSED(watching); // runs on by itself
}

QCoro::Task<> SelectionWatcher::watchAnswer(QPointer<SelectionWatcher> self)
{
    const quint64 asked = self->m_focusEvents;
    const std::optional<FocusedApplication> application = co_await self->m_textIO.focusedApplication();
    if (self && self->m_focusEvents == asked)
        self->observe(application ? std::optional(application->pid) : std::nullopt);
}

void SelectionWatcher::observe(std::optional<qint64> pid)
{
    m_pill.hide();
    m_observed = pid == OwnTextField::ownPid() ? std::nullopt : pid;
}

void SelectionWatcher::onAccessibilityEvent(const AccessibilityEvent& event)
{
    if (event.kind == AccessibilityEvent::Kind::focusGained)
        ++m_focusEvents;
    if (event.pid == m_observed) {
        scheduleCheck();
        return;
    }
    // Focus in another application: the user switched to it.
    if (event.kind == AccessibilityEvent::Kind::focusGained)
        observe(event.pid);
}

void SelectionWatcher::scheduleCheck()
{
    m_check.cancel();
    if (m_pill.isVisible())
        m_pill.hide();
    if (!m_settings.selectionPillEnabled() || !m_isActive())
        return;
    m_check.start([this](std::stop_token stop) { return checkLater(QPointer(this), m_sleep, std::move(stop)); });
}

QCoro::Task<> SelectionWatcher::checkLater(QPointer<SelectionWatcher> self, SleepFunction sleep, std::stop_token stop)
{
    const bool slept = co_await sleep(settleDelay, stop);
    if (!slept || !self)
        co_return;
    co_await self->checkSelection(stop);
}

QCoro::Task<> SelectionWatcher::checkSelection(std::stop_token stop)
{
    QPointer self(this);
    const std::optional<FocusSnapshot> snapshot = co_await m_textIO.selectionSnapshot();
    if (!self || !snapshot || stop.stop_requested() || snapshot->isSecure || !snapshot->bundleID)
        co_return;
    if (snapshot->pid == OwnTextField::ownPid() || m_settings.disabledApps().contains(*snapshot->bundleID))
        co_return;
    if (!snapshot->selectedText || !WordCounter::atLeast(minimumWords, *snapshot->selectedText)
        || !snapshot->selectionBounds)
        co_return;
    if (!m_settings.selectionPillEnabled() || !m_isActive())
        co_return;
    m_pill.show(*snapshot->selectionBounds);
}

} // namespace ondrila
