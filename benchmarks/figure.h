#pragma once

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
};

// The median and the 95th percentile (nearest rank) of the samples; for a figure where higher is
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

// Print the line of figureLine or ratioLine for the samples.
void printFigure(std::string_view what, const std::vector<double>& samples, std::string_view unit,
                 std::optional<double> goal = std::nullopt);
void printRatio(std::string_view what, const std::vector<double>& program, const std::vector<double>& reference,
                std::string_view unit, std::optional<double> goalRatio = std::nullopt);

} // namespace ondrila::bench
