#include "benchmarks/benchmark_figures.h"
#include "platform/accessibility/atspi/glib_off_gui_thread.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string_view>
#include <vector>

// Benchmarks run inside a Qt application, so coroutines, sockets and timers have an event loop,
// its threads' loops made as the program makes them. Each runs ten times unless told otherwise
// (--benchmark_repetitions, or Repetitions(1) for one that takes its own samples), so that every
// figure has a median and a 95th percentile.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ondrila::keepGlibOffTheGuiThread();
    QApplication app(argc, argv);

    std::vector<char*> arguments(argv, argv + argc);
    static char repetitions[] = "--benchmark_repetitions=10";
    if (std::none_of(arguments.begin(), arguments.end(),
                     [](const char* argument) { return std::string_view(argument).starts_with("--benchmark_repetitions"); }))
        arguments.insert(arguments.begin() + 1, repetitions);
    int count = int(arguments.size());
    arguments.push_back(nullptr);

    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 1;
    ondrila::bench::FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
