#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ondrila::bench {

// Every measured figure is judged by its slow tail: the goal is met when the 95th percentile is
// under it.
struct Summary {
    double median = 0;
    double p95 = 0;
    std::size_t samples = 0;
};

// The median and the 95th percentile of the samples: of n samples in order, the one of rank
// floor(0.95 n) + 1 (of 20, the slowest; of 40, the second slowest). For a figure where higher is
// better (a rate), the tail is the low side: the value 95% of the samples reach.
Summary summarise(std::vector<double> samples, bool higherIsBetter = false);

// One line of a benchmark's table: what, median, p95 and, with a goal, "met" or "MISSED".
std::string figureLine(std::string_view what, Summary summary, std::string_view unit,
                       std::optional<double> goal = std::nullopt);

// One line of a figure measured beside its reference in the same run: both medians and 95th
// percentiles and the ratio of the 95th percentiles, which is judged against the goal ("met" when
// the ratio is at most the goal).
std::string ratioLine(std::string_view what, Summary program, Summary reference, std::string_view unit,
                      std::optional<double> goalRatio = std::nullopt);

// Appends the figure to the run's results file named by ONDRILA_BENCH_RESULTS, if any, as one line
// of tab-separated fields: "figure", what, unit, samples, median, p95, the reference's median and
// p95, and the goal, with "-" for what it lacks. The goal of a figure beside a reference is its
// ratio's ("ratio<=1.25"), otherwise its 95th percentile's ("<16.7").
void recordFigure(std::string_view what, std::string_view unit, Summary program, std::optional<Summary> reference,
                  std::optional<double> goal);

// Print the line of figureLine or ratioLine for the samples, and record the figure.
void printFigure(std::string_view what, const std::vector<double>& samples, std::string_view unit,
                 std::optional<double> goal = std::nullopt);
void printRatio(std::string_view what, const std::vector<double>& program, const std::vector<double>& reference,
                std::string_view unit, std::optional<double> goalRatio = std::nullopt);

} // namespace ondrila::bench
