// The Settings sheet: opening it to its first painted page, switching the page, and relisting the
// sidebar for one keystroke of the search. Goals: under 50 ms, 50 ms and 5 ms at the 95th
// percentile.

#include "app/settings/search_field.h"
#include "app/settings/settings_sidebar.h"
#include "app/settings/settings_view.h"
#include "app/shell/app_environment.h"
#include "app/shell/app_settings.h"
#include "benchmarks/benchmark_figures.h"
#include "tests/app/shell/fake_app_platform.h"
#include "ui/design/ondrila_palette.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace ondrila {
namespace {

constexpr int samples = 60;

double millisecondsSince(std::chrono::steady_clock::time_point began)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
}

struct Graph {
    test::FakeAppPlatform fakes;
    AppEnvironment environment {test::FakeAppPlatform::config(), fakes.make()};
};

void paint(QWidget& widget, QImage& image)
{
    image.fill(Qt::transparent);
    widget.render(&image);
}

void BM_SettingsOpensToItsFirstPaintedPage(benchmark::State& state)
{
    Graph graph;
    QImage image(SettingsView::fixedSize, QImage::Format_ARGB32_Premultiplied);
    std::vector<double> milliseconds;
    for (auto _ : state) {
        for (int i = 0; i < samples; ++i) {
            const auto began = std::chrono::steady_clock::now();
            SettingsView view(graph.environment);
            view.setPalette(ondrilaPalette(Appearance::light));
            view.show();
            paint(view, image);
            milliseconds.push_back(millisecondsSince(began));
        }
    }
    bench::reportSamples(state, milliseconds, 50.0);
}

void BM_SettingsSwitchesPage(benchmark::State& state)
{
    Graph graph;
    SettingsView view(graph.environment);
    view.setPalette(ondrilaPalette(Appearance::light));
    view.show();
    QImage image(SettingsView::fixedSize, QImage::Format_ARGB32_Premultiplied);
    const SettingsPage pages[] = {SettingsPage::shortcuts, SettingsPage::selection, SettingsPage::permissions,
                                  SettingsPage::general};
    std::vector<double> milliseconds;
    for (auto _ : state) {
        for (int i = 0; i < samples; ++i) {
            const auto began = std::chrono::steady_clock::now();
            graph.environment.setSettingsPage(pages[i % 4]);
            paint(view, image);
            milliseconds.push_back(millisecondsSince(began));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    bench::reportSamples(state, milliseconds, 50.0);
}

void BM_SearchKeystrokeRelists(benchmark::State& state)
{
    Graph graph;
    SettingsView view(graph.environment);
    view.show();
    SearchField& search = *view.sidebar().searchField();
    const QString typed = QStringLiteral("microphone");
    std::vector<double> milliseconds;
    for (auto _ : state) {
        for (int i = 0; i < samples; ++i) {
            const QString query = typed.left(i % (typed.size() + 1));
            const auto began = std::chrono::steady_clock::now();
            search.setText(query);
            milliseconds.push_back(millisecondsSince(began));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    bench::reportSamples(state, milliseconds, 5.0);
}

BENCHMARK(BM_SettingsOpensToItsFirstPaintedPage)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SettingsSwitchesPage)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SearchKeystrokeRelists)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace ondrila
