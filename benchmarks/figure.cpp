#include "benchmarks/figure.h"

#include <algorithm>
#include <cstdio>

namespace ondrila::bench {

Summary summarise(std::vector<double> samples, bool higherIsBetter)
{
    if (samples.empty())
        return {};
    if (higherIsBetter)
        std::sort(samples.begin(), samples.end(), std::greater<>());
    else
        std::sort(samples.begin(), samples.end());
    const auto at = [&](double q) { return samples[std::min(samples.size() - 1, std::size_t(q * double(samples.size())))]; };
    return {at(0.5), at(0.95)};
}

namespace {

// Two decimals, or three significant digits for large values (bytes per second).
std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, value < 1e5 ? "%8.2f" : "%8.3g", value);
    return text;
}

} // namespace

std::string figureLine(std::string_view what, Summary summary, std::string_view unit, std::optional<double> goal)
{
    char line[256];
    int length = std::snprintf(line, sizeof line, "%-44.*s median %s %-3.*s p95 %s %-3.*s", int(what.size()),
                               what.data(), number(summary.median).c_str(), int(unit.size()), unit.data(),
                               number(summary.p95).c_str(), int(unit.size()), unit.data());
    if (goal && length > 0 && std::size_t(length) < sizeof line)
        std::snprintf(line + length, sizeof line - std::size_t(length), " goal < %.3g %.*s  %s", *goal, int(unit.size()),
                      unit.data(), summary.p95 < *goal ? "met" : "MISSED");
    return line;
}

std::string ratioLine(std::string_view what, Summary program, Summary reference, std::string_view unit,
                      std::optional<double> goalRatio)
{
    const double ratio = reference.p95 > 0 ? program.p95 / reference.p95 : 0;
    char line[320];
    int length = std::snprintf(line, sizeof line, "%-44.*s median %s p95 %s %-3.*s | reference median %s p95 %s | ratio %.2f",
                               int(what.size()), what.data(), number(program.median).c_str(), number(program.p95).c_str(),
                               int(unit.size()), unit.data(), number(reference.median).c_str(),
                               number(reference.p95).c_str(), ratio);
    if (goalRatio && length > 0 && std::size_t(length) < sizeof line)
        std::snprintf(line + length, sizeof line - std::size_t(length), " goal <= %.2f  %s", *goalRatio,
                      ratio <= *goalRatio ? "met" : "MISSED");
    return line;
}

void printFigure(std::string_view what, const std::vector<double>& samples, std::string_view unit,
                 std::optional<double> goal)
{
    std::printf("%s\n", figureLine(what, summarise(samples), unit, goal).c_str());
}

void printRatio(std::string_view what, const std::vector<double>& program, const std::vector<double>& reference,
                std::string_view unit, std::optional<double> goalRatio)
{
    std::printf("%s\n", ratioLine(what, summarise(program), summarise(reference), unit, goalRatio).c_str());
}

} // namespace ondrila::bench
