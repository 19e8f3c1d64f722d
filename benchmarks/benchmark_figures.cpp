#include "benchmarks/benchmark_figures.h"

#include "benchmarks/figure.h"

#include <algorithm>
#include <cstdio>

namespace ondrila::bench {
namespace {

constexpr const char* medianCounter = "median_ms";
constexpr const char* p95Counter = "p95_ms";
constexpr const char* goalCounter = "goal_ms";

std::optional<double> counter(const benchmark::BenchmarkReporter::Run& run, const char* name)
{
    const auto found = run.counters.find(name);
    return found == run.counters.end() ? std::nullopt : std::optional<double>(found->second.value);
}

bool isRate(const benchmark::Counter& counter)
{
    return (counter.flags & benchmark::Counter::kIsRate) != 0;
}

} // namespace

void reportSamples(benchmark::State& state, const std::vector<double>& milliseconds, std::optional<double> goalMs)
{
    if (milliseconds.empty())
        return;
    const Summary summary = summarise(milliseconds);
    state.counters["samples"] = double(milliseconds.size());
    state.counters[medianCounter] = summary.median;
    state.counters[p95Counter] = summary.p95;
    if (goalMs) {
        state.counters[goalCounter] = *goalMs;
        state.SetLabel(summary.p95 < *goalMs ? "met" : "MISSED");
    }
}

void FigureReporter::ReportRuns(const std::vector<Run>& runs)
{
    std::vector<Run> shown;
    for (const Run& run : runs) {
        const std::string name = run.run_name.str();
        if (!m_runs.contains(name))
            m_order.push_back(name);
        if (run.run_type == Run::RT_Iteration)
            m_runs[name].push_back(run);
        if (run.run_type == Run::RT_Aggregate || run.repetitions <= 1)
            shown.push_back(run);
    }
    if (!shown.empty())
        ConsoleReporter::ReportRuns(shown);
}

void FigureReporter::Finalize()
{
    std::printf("\nFigures (p95: the slow tail; for rates, the value 95%% of the repetitions reach)\n");
    for (const std::string& name : m_order) {
        const std::vector<Run>& runs = m_runs[name];
        if (runs.empty())
            continue;
        const Run& first = runs.front();
        if (first.error_occurred) {
            std::printf("%-44s skipped: %s\n", name.c_str(), first.error_message.c_str());
            continue;
        }
        const std::optional<double> median = counter(first, medianCounter);
        const std::optional<double> p95 = counter(first, p95Counter);
        if (median && p95) {
            const Summary summary {*median, *p95, std::size_t(counter(first, "samples").value_or(0))};
            const std::optional<double> goal = counter(first, goalCounter);
            std::printf("%s\n", figureLine(name, summary, "ms", goal).c_str());
            recordFigure(name, "ms", summary, std::nullopt, goal);
            continue;
        }
        std::vector<double> times;
        for (const Run& run : runs)
            times.push_back(run.GetAdjustedRealTime());
        const char* timeUnit = benchmark::GetTimeUnitString(first.time_unit);
        std::printf("%s\n", figureLine(name, summarise(times), timeUnit).c_str());
        recordFigure(name, timeUnit, summarise(times), std::nullopt, std::nullopt);
        for (const auto& [counterName, value] : first.counters) {
            std::vector<double> values;
            for (const Run& run : runs) {
                if (const auto found = run.counters.find(counterName); found != run.counters.end())
                    values.push_back(found->second.value);
            }
            std::printf("%s\n", figureLine("  " + counterName, summarise(values, isRate(value)), "").c_str());
            recordFigure(name + " " + counterName, {}, summarise(values, isRate(value)), std::nullopt, std::nullopt);
        }
    }
    ConsoleReporter::Finalize();
}

} // namespace ondrila::bench
