// The History page's list with 1,000 entries over 60 days, of varied length (a few words to 2,000
// characters), so the heights of the rows not yet measured are estimates. Growing by a page: 50
// older entries are appended; each sample groups the entries by day, updates the list and lets
// the layout settle, and the rows already shown must stay the same widgets. End: the list of
// 1,050 shown at its top jumps to its end (End, or the scroll bar dragged to the bottom), its
// events run, painting included. Scrolling: the list scrolls down by one wheel step at a time;
// each sample moves the scroll bar and lets the events of the step run. Goal for each: one frame
// at 60 Hz at the 95th percentile.

#include "app/pages/history_list.h"
#include "app/pages/history_view.h"
#include "benchmarks/benchmark_figures.h"
#include "ui/design/ondrila_palette.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace ondrila {
namespace {

constexpr int listed = 1000;
constexpr int appended = 50;
constexpr int samples = 20;
constexpr int scrollSteps = 200;
constexpr int wheelStep = 60; // three lines of 20 pixels
constexpr qint64 spacing = 60LL * 24 * 3600 / listed; // seconds: 1,000 entries over 60 days
constexpr double frameMs = 1000.0 / 60;

// An entry's text: lengths from a few words to 2,000 characters, in an order without a pattern
// the list could lean on.
QString dictatedText(int index)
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
    return QStringLiteral("Entry %1: ").arg(index) + prose.left(length);
}

QList<HistoryItem> entries(int from, int count)
{
    const QDateTime start(QDate(2026, 3, 4), QTime(20, 0));
    QList<HistoryItem> items;
    for (int index = from; index < from + count; ++index) {
        const QString text = dictatedText(index);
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

// A list in a scroll area on screen, as the page holds it.
struct ShownList {
    QScrollArea scroll;
    HistoryList* list;

    ShownList()
    {
        scroll.setWidgetResizable(true);
        list = new HistoryList({.rowData = [](const HistoryItem& item) {
                                    return HistoryRow::Data {ActionTheme::forKind(item.kind), item.output, item.id};
                                },
                                .onCopy = [](const HistoryItem&) {},
                                .onDelete = [](const HistoryItem&) {}});
        scroll.setWidget(list);
        list->setScrollArea(&scroll);
        scroll.setPalette(ondrilaPalette(Appearance::light));
        scroll.resize(720, 700);
        scroll.show();
    }

    void setEntries(const QList<HistoryItem>& items)
    {
        list->setSections(HistoryView::sections(items, QTimeZone::systemTimeZone()));
    }
};

double millisecondsSince(std::chrono::steady_clock::time_point began)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
}

void BM_HistoryPageAppend(benchmark::State& state)
{
    const QList<HistoryItem> first = entries(0, listed);
    const QList<HistoryItem> all = first + entries(listed, appended);
    std::vector<double> milliseconds;
    for (auto _ : state) {
        milliseconds.clear();
        for (int sample = 0; sample < samples; ++sample) {
            ShownList shown;
            shown.setEntries(first);
            QApplication::processEvents();
            const std::vector<HistoryRow*> before = shown.list->rows();

            const auto began = std::chrono::steady_clock::now();
            shown.setEntries(all);
            QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            milliseconds.push_back(millisecondsSince(began));

            if (shown.list->rows() != before) {
                state.SkipWithError("the rows already shown were rebuilt");
                return;
            }
            if (before.size() >= listed / 10 || shown.list->rowGeometry(QStringLiteral("entry-1049")).isEmpty()) {
                state.SkipWithError("the list does not build only the rows on screen");
                return;
            }
        }
    }
    bench::reportSamples(state, milliseconds, frameMs);
}

void BM_HistoryPageEnd(benchmark::State& state)
{
    const QList<HistoryItem> all = entries(0, listed + appended);
    std::vector<double> milliseconds;
    for (auto _ : state) {
        milliseconds.clear();
        for (int sample = 0; sample < samples; ++sample) {
            ShownList shown;
            shown.setEntries(all);
            QApplication::processEvents();
            QScrollBar* bar = shown.scroll.verticalScrollBar();

            const auto began = std::chrono::steady_clock::now();
            bar->setValue(bar->maximum());
            QApplication::processEvents();
            milliseconds.push_back(millisecondsSince(began));

            if (!shown.list->rowGeometry(QStringLiteral("entry-1049")).intersects(
                    QRect(QPoint(0, bar->value()), shown.scroll.viewport()->size()))) {
                state.SkipWithError("the end of the list is not on screen");
                return;
            }
        }
    }
    bench::reportSamples(state, milliseconds, frameMs);
}

void BM_HistoryPageScroll(benchmark::State& state)
{
    std::vector<double> milliseconds;
    for (auto _ : state) {
        milliseconds.clear();
        ShownList shown;
        shown.setEntries(entries(0, listed + appended));
        QApplication::processEvents();
        QScrollBar* bar = shown.scroll.verticalScrollBar();
        for (int step = 1; step <= scrollSteps; ++step) {
            const auto began = std::chrono::steady_clock::now();
            bar->setValue(step * wheelStep);
            QApplication::processEvents();
            milliseconds.push_back(millisecondsSince(began));
        }
    }
    bench::reportSamples(state, milliseconds, frameMs);
}

BENCHMARK(BM_HistoryPageAppend)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HistoryPageEnd)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HistoryPageScroll)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace ondrila
