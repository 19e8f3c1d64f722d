// The History page's list growing by a page: 1,000 entries over 60 days are listed, then 50 older
// ones are appended; each sample groups the entries by day, updates the list and lets the layout
// settle. The rows already shown must stay the same widgets. Goal: under 16 ms at the 95th
// percentile.

#include "app/pages/history_list.h"
#include "app/pages/history_view.h"
#include "benchmarks/benchmark_figures.h"
#include "ui/design/ondrila_palette.h"

#include <QApplication>
#include <QScrollArea>

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace ondrila {
namespace {

constexpr int listed = 1000;
constexpr int appended = 50;
constexpr int samples = 20;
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

void BM_HistoryPageAppend(benchmark::State& state)
{
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const QList<HistoryItem> first = entries(0, listed);
    const QList<HistoryItem> all = first + entries(listed, appended);
    std::vector<double> milliseconds;
    for (auto _ : state) {
        milliseconds.clear();
        for (int sample = 0; sample < samples; ++sample) {
            QScrollArea scroll;
            scroll.setWidgetResizable(true);
            auto* list = new HistoryList({.rowData = [](const HistoryItem& item) {
                                              return HistoryRow::Data {ActionTheme::forKind(item.kind), item.output,
                                                                       item.id};
                                          },
                                          .onCopy = [](const HistoryItem&) {},
                                          .onDelete = [](const HistoryItem&) {}});
            scroll.setWidget(list);
            scroll.setPalette(ondrilaPalette(Appearance::light));
            scroll.resize(720, 700);
            scroll.show();
            list->setSections(HistoryView::sections(first, zone));
            QApplication::processEvents();
            const std::vector<HistoryRow*> before = list->rows();

            const auto began = std::chrono::steady_clock::now();
            list->setSections(HistoryView::sections(all, zone));
            QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            milliseconds.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count());

            const std::vector<HistoryRow*> after = list->rows();
            if (after.size() != before.size() + appended || !std::equal(before.begin(), before.end(), after.begin())) {
                state.SkipWithError("the rows already shown were rebuilt");
                return;
            }
        }
    }
    bench::reportSamples(state, milliseconds, 16.0);
}

BENCHMARK(BM_HistoryPageAppend)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace ondrila
