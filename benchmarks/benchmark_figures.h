#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ondrila::bench {

// For a benchmark that takes its own samples (a latency per key press, per insertion): their
// median and 95th percentile in milliseconds become its figure, judged against the goal.
void reportSamples(benchmark::State& state, const std::vector<double>& milliseconds,
                   std::optional<double> goalMs = std::nullopt);

// The console table, without the rows of single repetitions, followed by every benchmark's figures:
// its own samples where it reported them, otherwise the time per iteration and each counter over
// the repetitions.
class FigureReporter : public benchmark::ConsoleReporter {
public:
    FigureReporter()
        : ConsoleReporter(OO_Tabular)
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::vector<std::string> m_order;
    std::map<std::string, std::vector<Run>> m_runs;
};

} // namespace ondrila::bench
