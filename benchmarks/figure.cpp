#include "benchmarks/figure.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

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
    return {at(0.5), at(0.95), samples.size()};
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

void recordFigure(std::string_view what, std::string_view unit, Summary program, std::optional<Summary> reference,
                  std::optional<double> goal)
{
    const char* path = std::getenv("ONDRILA_BENCH_RESULTS");
    if (!path || !*path)
        return;
    std::FILE* file = std::fopen(path, "a");
    if (!file) {
        std::fprintf(stderr, "cannot add to the results file %s\n", path);
        return;
    }
    const auto field = [](std::string_view text) { return text.empty() ? std::string_view("-") : text; };
    std::fprintf(file, "figure\t%.*s\t%.*s\t%zu\t%.6g\t%.6g", int(what.size()), what.data(),
                 int(field(unit).size()), field(unit).data(), program.samples, program.median, program.p95);
    if (reference)
        std::fprintf(file, "\t%.6g\t%.6g", reference->median, reference->p95);
    else
        std::fprintf(file, "\t-\t-");
    if (goal)
        std::fprintf(file, "\t%s%.6g\n", reference ? "ratio<=" : "<", *goal);
    else
        std::fprintf(file, "\t-\n");
    std::fclose(file);
}

void printFigure(std::string_view what, const std::vector<double>& samples, std::string_view unit,
                 std::optional<double> goal)
{
    const Summary summary = summarise(samples);
    std::printf("%s\n", figureLine(what, summary, unit, goal).c_str());
    recordFigure(what, unit, summary, std::nullopt, goal);
}

void printRatio(std::string_view what, const std::vector<double>& program, const std::vector<double>& reference,
                std::string_view unit, std::optional<double> goalRatio)
{
    const Summary ofProgram = summarise(program);
    const Summary ofReference = summarise(reference);
    std::printf("%s\n", ratioLine(what, ofProgram, ofReference, unit, goalRatio).c_str());
    recordFigure(what, unit, ofProgram, ofReference, goalRatio);
}

} // namespace ondrila::bench
