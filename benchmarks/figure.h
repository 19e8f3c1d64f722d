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

} // namespace ondrila::bench
