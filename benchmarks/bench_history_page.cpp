// The History page's list with 1,000 entries over 60 days. Growing by a page: 50 older entries
// are appended; each sample groups the entries by day, updates the list and lets the layout
// settle, and the rows already shown must stay the same widgets. Scrolling: the list scrolls down
// by one wheel step at a time; each sample moves the scroll bar and lets the events of the step
// run, painting included. Goal for both: under 16 ms at the 95th percentile.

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

QList<HistoryItem> entries(int from, int count)
{
    const QDateTime start(QDate(2026, 3, 4), QTime(20, 0));
    QList<HistoryItem> items;
    for (int index = from; index < from + count; ++index) {
        items.append({.id = QStringLiteral("entry-%1").arg(index),
                      .kind = ActionKind(index % 3),
                      .output = QStringLiteral("Entry %1: a sentence or two of dictated text, as long as a usual one.").arg(index),
                      .actionName = std::nullopt,
                      .app = std::nullopt,
                      .words = 12,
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
    bench::reportSamples(state, milliseconds, 16.0);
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
    bench::reportSamples(state, milliseconds, 16.0);
}

BENCHMARK(BM_HistoryPageAppend)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HistoryPageScroll)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace ondrila
