// One frame of an onboarding step change: the page leaving (its picture fading out) and the page
// entering (sliding in through its opacity) painted together at 1120 × 760, as every frame of the
// transition does. Goal: under 8 ms at the 95th percentile.

#include "app/onboarding/onboarding_flow.h"
#include "app/onboarding/onboarding_model.h"
#include "app/onboarding/onboarding_view.h"
#include "benchmarks/benchmark_figures.h"
#include "tests/app/onboarding/onboarding_fixture.h"
#include "ui/design/ondrila_palette.h"

#include <QElapsedTimer>
#include <QImage>

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace ondrila {
namespace {

constexpr int changes = 60;

void BM_StepChangeFramePainted(benchmark::State& state)
{
    test::OnboardingGraph graph({.savedStep = QStringLiteral("done")});
    OnboardingView view(*graph.environment);
    view.setPalette(ondrilaPalette(Appearance::light));
    view.resize(1120, 760);
    view.show();
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> milliseconds;
    for (auto _ : state) {
        milliseconds.clear();
        for (int i = 0; i < changes; ++i) {
            view.model()->setStep(i % 2 == 0 ? OnboardingStep::permissions : OnboardingStep::done);
            QElapsedTimer midway; // let both animations get under way
            midway.start();
            while (midway.elapsed() < 40)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            // The page left is deleted later, as the program's event loop does; processEvents out
            // here does not, and the hidden pages would pile up under the flow.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            const auto began = std::chrono::steady_clock::now();
            image.fill(Qt::transparent);
            view.render(&image);
            milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count());
        }
    }
    bench::reportSamples(state, milliseconds, 8.0);
}

BENCHMARK(BM_StepChangeFramePainted)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace ondrila
