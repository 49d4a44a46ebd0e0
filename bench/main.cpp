/*
 * Runs the registered figures in one process, with a throwaway home and no real screen or session
 * bus, and prints their medians. The exit status tells whether they can be relied on.
 */
#include "Platform/BackgroundTask.h"
#include "support/ThrowawayHome.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <iostream>

namespace {

// Prints one `name value` line for each figure.
class FigureReporter : public benchmark::BenchmarkReporter {
public:
    bool failed() const { return failed_; }

    // Returning false would keep the library from running anything.
    bool ReportContext(const Context&) override { return true; }

    // Receives the single repetitions as well as their aggregates. Only the median goes to
    // standard output, while a repetition that failed goes to the error stream and is remembered
    // for the exit status.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const std::string& name = run.run_name.function_name;
            if (run.error_occurred) {
                failed_ = true;
                std::cerr << name << " failed: " << run.error_message << std::endl;
            } else if (run.aggregate_name == "median") {
                std::cout << name << ' ' << std::fixed << run.counters.at("value").value << std::endl;
            }
        }
    }

private:
    bool failed_ = false;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const nelm::ThrowawayHome home;
    // These have to be set before the application is built, which picks its platform then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    qputenv("XDG_RUNTIME_DIR", home.path().c_str());
    const QApplication application(argc, argv);

    std::cout.precision(2);
    FigureReporter reporter;
    const std::size_t figures = benchmark::RunSpecifiedBenchmarks(&reporter);
    nelm::BackgroundTask::waitForAll();
    // No figures at all is a failure too, as when a filter matches none.
    return figures == 0 || reporter.failed() ? EXIT_FAILURE : EXIT_SUCCESS;
}
