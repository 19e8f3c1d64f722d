// The History page as a user has it: the page in a window of the main window's page size on the X
// display, signed in, its entries of varied length (a few words to 2,000 characters, 1,000 over
// 60 days) from the account server. Each figure is timed from the user's action to its frame on
// the X server, painted and flushed (frame_clock.h), in which the entry it brings into view is
// drawn: its row in its place and part of it inside the viewport (its visible region, not only the
// list's geometry for it). The frames after that one must leave the row where it is.
// - growing by 50: the page shows the end of 1,000 entries, where the spinner row asked for the
//   next page; from the page of 50 reaching the page's model to the frame that shows them;
// - End: the End key, from the first of 1,050 entries, to the frame that shows the last;
// - a wheel step: one step of the wheel sent to the view, down from the top of 1,050, to the frame
//   that shows the entry at the viewport's bottom; after a pause of 20 ms, and as a wheel turned
//   on sends them, each step as soon as the last one's frame is out.
// Goal for each: one frame at 60 Hz at the 95th percentile.

#include "app/input/pasteboard.h"
#include "app/pages/history_list.h"
#include "app/pages/history_view.h"
#include "benchmarks/benchmark_figures.h"
#include "benchmarks/frame_clock.h"
#include "core/stores/history_store.h"
#include "platform/desktop/fake/fake_application_lookup.h"
#include "platform/keys/fake/fake_key_synthesizer.h"
#include "platform/pasteboard/fake/fake_clipboard.h"
#include "tests/support/fake_ondrila_api.h"
#include "ui/design/ondrila_palette.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace ondrila {
namespace {

using bench::FrameClock;
using Operation = test::FakeOndrilaAPI::Operation;

constexpr int listed = 1000;
constexpr int appended = 50;
constexpr int samples = 40; // so that the 95th percentile is not the slowest sample
constexpr int wheelSteps = 200;
constexpr std::chrono::milliseconds wheelPause(20);
constexpr qint64 spacing = 60LL * 24 * 3600 / listed; // seconds: 1,000 entries over 60 days
constexpr QSize pageSize {1120 - 240, 760}; // the main window's, less its sidebar
constexpr double frameMs = 1000.0 / 60;

// An entry's text: lengths from a few words to 2,000 characters, in an order without a pattern
// the list could lean on. Each sample's page has texts of its own, as text laid out for one
// sample would be found laid out in the next.
QString dictatedText(int index, int sample)
{
    static const int lengths[] = {24, 180, 60, 2000, 95, 420, 35, 1200, 140, 700, 18, 260, 900, 48, 1600};
    static const QString prose = [] {
        const QString sentence = QStringLiteral(
            "The quarterly numbers came in higher than we planned, so the team can start hiring for the two open "
            "roles next month. Please send me the draft before Friday. ");
        QString text;
        while (text.size() < 2000)
            text += sentence;
        return text;
    }();
    const int length = lengths[std::size_t(index * 7 + index / 15) % std::size(lengths)];
    return QStringLiteral("Entry %1 of sample %2: ").arg(index).arg(sample) + prose.left(length);
}

QList<HistoryItem> entries(int from, int count, int sample)
{
    const QDateTime start(QDate(2026, 3, 4), QTime(20, 0), Qt::UTC); // as the server gives its times
    QList<HistoryItem> items;
    for (int index = from; index < from + count; ++index) {
        const QString text = dictatedText(index, sample);
        items.append({.id = QStringLiteral("entry-%1").arg(index),
                      .kind = ActionKind(index % 3),
                      .output = text,
                      .actionName = std::nullopt,
                      .app = std::nullopt,
                      .words = int(text.count(u' ')) + 1,
                      .audioMs = 4000,
                      .createdAt = start.addSecs(-spacing * index)});
    }
    return items;
}

// Runs the event loop for a while, so that what the last step started has ended.
void settle(std::chrono::milliseconds duration = std::chrono::milliseconds(150))
{
    const QDeadlineTimer deadline(duration);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The History page on screen, signed in, once it has loaded the first page the server gives:
// `first`, with a further page to come when `more`.
struct ShownPage {
    std::shared_ptr<test::FakeOndrilaAPI> api = std::make_shared<test::FakeOndrilaAPI>();
    HistoryStore store {api, HistoryAccount {.isSignedIn = [] { return true; },
                                             .settings = [] { return std::optional(MeSettings {}); },
                                             .applySettings = [](const MeSettings&) {}}};
    FakeClipboard clipboard;
    FakeClipboard primary;
    FakeKeySynthesizer keys;
    Pasteboard pasteboard {clipboard, primary, keys};
    FakeApplicationLookup applications;
    HistoryView page {{store, pasteboard, applications, [] { return true; }, [] {}}};

    ShownPage(const QList<HistoryItem>& first, bool more)
    {
        api->answers.historyPage = {.items = first,
                                    .nextBefore = more ? std::optional(QStringLiteral("cursor")) : std::nullopt};
        page.setPalette(ondrilaPalette(Appearance::light));
        page.resize(pageSize);
        page.show();
        QApplication::setActiveWindow(&page); // the keys go to it
        while (!page.windowHandle()->isExposed() || !store.hasLoaded() || store.isLoading())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        settle();
    }

    HistoryList& list() const { return *page.list(); }
    QScrollBar& bar() const { return *page.scrollArea()->verticalScrollBar(); }

    // Whether the entry's row is drawn in the viewport: in the place the list gives it, the page
    // scrolled as its scroll bar says, and part of the row inside the viewport.
    bool drawsEntry(const QString& id) const
    {
        const HistoryRow* row = list().row(id);
        return row && row->isVisible() && row->geometry() == list().rowGeometry(id)
               && page.scrollArea()->widget()->y() == -bar().value() && !row->visibleRegion().isEmpty();
    }

    // Where the entry's row is in the viewport; none without a row.
    std::optional<QPoint> placeInView(const QString& id) const
    {
        const HistoryRow* row = list().row(id);
        return row ? std::optional(row->mapTo(page.scrollArea()->viewport(), QPoint(0, 0))) : std::nullopt;
    }

    // The entry the list places at the viewport's bottom for the scroll bar's value: the last of
    // `ids` (in the order shown) whose row begins above it.
    QString entryAtBottom(const QStringList& ids) const
    {
        const int bottom = list()
                               .mapFrom(page.scrollArea()->widget(),
                                        QPoint(0, bar().value() + page.scrollArea()->viewport()->height() - 1))
                               .y();
        qsizetype low = 0;
        qsizetype high = ids.size() - 1;
        while (low < high) {
            const qsizetype middle = (low + high + 1) / 2;
            if (list().rowGeometry(ids.at(middle)).top() <= bottom)
                low = middle;
            else
                high = middle - 1;
        }
        return ids.value(low);
    }
};

// Records the sample when the frames after it (those of `settle`) left the entry's row in place.
void recordHeld(benchmark::State& state, std::vector<double>& milliseconds, const std::optional<double>& sample,
                const ShownPage& shown, const QString& id, const char* what)
{
    if (!sample) {
        state.SkipWithError(what);
        return;
    }
    const std::optional<QPoint> place = shown.placeInView(id);
    settle();
    if (shown.placeInView(id) != place)
        state.SkipWithError("the frames after the timed one moved its entry");
    else
        milliseconds.push_back(*sample);
}

void record(benchmark::State& state, std::vector<double>& milliseconds, const std::optional<double>& sample,
            const char* what)
{
    if (sample)
        milliseconds.push_back(*sample);
    else
        state.SkipWithError(what);
}

void BM_HistoryPageAppend(benchmark::State& state)
{
    std::vector<double> milliseconds;
    for (auto _ : state) {
        for (int sample = 0; sample < samples && !state.error_occurred(); ++sample) {
            ShownPage shown(entries(0, listed, sample), true);
            // At the end the spinner row shows and asks for the next page, which waits for its answer.
            // It asks once its frame is painted: the wait is for the question, as a pass of the event
            // loop slowed by the machine's load can leave the view at the end before that frame.
            shown.api->hold(Operation::history);
            shown.api->answers.historyPage.items = entries(listed, appended, sample);
            const QDeadlineTimer patience(std::chrono::seconds(10));
            while ((shown.bar().value() != shown.bar().maximum() || shown.api->calls(Operation::history).size() < 2)
                   && !patience.hasExpired()) {
                shown.bar().setValue(shown.bar().maximum());
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            }
            settle();
            if (shown.api->calls(Operation::history).size() != 2) {
                state.SkipWithError("the spinner row asked for no further page");
                break;
            }
            const QString first = QStringLiteral("entry-%1").arg(listed);
            FrameClock clock(shown.page);
            recordHeld(state, milliseconds,
                       clock.time([&] { shown.api->release(Operation::history); },
                                  [&] { return shown.drawsEntry(first); }),
                       shown, first, "the page's entries never showed");
        }
    }
    bench::reportSamples(state, milliseconds, frameMs);
}

void BM_HistoryPageEnd(benchmark::State& state)
{
    std::vector<double> milliseconds;
    for (auto _ : state) {
        for (int sample = 0; sample < samples && !state.error_occurred(); ++sample) {
            const QList<HistoryItem> all = entries(0, listed + appended, sample);
            const QString last = all.back().id;
            ShownPage shown(all, false);
            shown.list().focusEntry(all.front().id, Qt::TabFocusReason);
            settle();
            FrameClock clock(shown.page);
            recordHeld(state, milliseconds,
                       clock.time(
                           [&] {
                               QKeyEvent press(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
                               QApplication::sendEvent(shown.page.focusWidget(), &press);
                               QKeyEvent release(QEvent::KeyRelease, Qt::Key_End, Qt::NoModifier);
                               QApplication::sendEvent(shown.page.focusWidget(), &release);
                           },
                           [&] { return shown.drawsEntry(last); }),
                       shown, last, "the last entry never showed");
        }
    }
    bench::reportSamples(state, milliseconds, frameMs);
}

// Wheel steps down from the top, each to the frame that draws the entry the list then places at
// the viewport's bottom; with a pause after each step's frame (whose frames must leave that entry
// in place), or none.
void turnWheel(benchmark::State& state, bool pause)
{
    std::vector<double> milliseconds;
    for (auto _ : state) {
        const QList<HistoryItem> all = entries(0, listed + appended, 0);
        QStringList ids;
        for (const HistoryItem& item : all)
            ids.append(item.id);
        ShownPage shown(all, false);
        QWidget* viewport = shown.page.scrollArea()->viewport();
        const QPoint pointer = viewport->rect().center();
        FrameClock clock(shown.page);
        for (int step = 0; step < wheelSteps && !state.error_occurred(); ++step) {
            const int before = shown.bar().value();
            QString target;
            const std::optional<double> sample = clock.time(
                [&] {
                    QWheelEvent wheel(pointer, viewport->mapToGlobal(pointer), QPoint(), QPoint(0, -120), Qt::NoButton,
                                      Qt::NoModifier, Qt::NoScrollPhase, false);
                    QApplication::sendEvent(viewport, &wheel);
                },
                [&] {
                    if (shown.bar().value() <= before)
                        return false;
                    target = shown.entryAtBottom(ids);
                    return shown.drawsEntry(target);
                });
            if (pause) {
                const std::optional<QPoint> place = sample ? shown.placeInView(target) : std::nullopt;
                settle(wheelPause);
                if (sample && shown.placeInView(target) != place) {
                    state.SkipWithError("the frames after the timed one moved its entry");
                    break;
                }
            }
            record(state, milliseconds, sample, "a wheel step did not scroll");
        }
    }
    bench::reportSamples(state, milliseconds, frameMs);
}

void BM_HistoryPageScroll(benchmark::State& state)
{
    turnWheel(state, true);
}

void BM_HistoryPageScrollWithoutPause(benchmark::State& state)
{
    turnWheel(state, false);
}

BENCHMARK(BM_HistoryPageAppend)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HistoryPageEnd)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HistoryPageScroll)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HistoryPageScrollWithoutPause)
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace ondrila
