// One frame of the sign-in screen's example: the frame computed from the clock and the demo
// (mock e-mail, heard words, recording HUD) painted at its size, as each 50 ms tick does.
// Goal: under 4 ms at the 95th percentile.

#include "app/account/insert_demo.h"
#include "benchmarks/benchmark_figures.h"
#include "ui/design/ondrila_palette.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace ondrila {
namespace {

using namespace std::chrono_literals;

constexpr int frames = 400;

void BM_DemoFrameComputedAndPainted(benchmark::State& state)
{
    ManualClock clock(std::chrono::steady_clock::time_point(1000s));
    InsertDemo demo(clock);
    demo.setPalette(ondrilaPalette(Appearance::light));
    demo.resize(560, 560);
    demo.show();
    QImage image(demo.size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> milliseconds;
    for (auto _ : state) {
        milliseconds.clear();
        for (int i = 0; i < frames; ++i) {
            clock.advance(InsertDemo::interval);
            const auto began = std::chrono::steady_clock::now();
            demo.refresh();
            image.fill(Qt::transparent);
            demo.render(&image);
            milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count());
        }
    }
    bench::reportSamples(state, milliseconds, 4.0);
}

BENCHMARK(BM_DemoFrameComputedAndPainted)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace ondrila
