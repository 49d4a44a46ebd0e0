/*
 * Turns each Figure into a benchmark whose result is a counter rather than the library's own
 * timing, and holds the helpers that time and check the work. A failed check throws, and the
 * exception ends up as the benchmark's error.
 */
#include "support/Figure.h"

#include <QProcess>

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace nelm {

// The Figure keeps nothing: the registered function owns `measure`, which must stay callable until
// the benchmarks run.
Figure::Figure(const char* name, std::function<double()> measure) {
    constexpr int repetitions = 5;
    const auto run = [measure = std::move(measure)](benchmark::State& state) {
        while (state.KeepRunning()) {
            try {
                // The reporter in bench/main.cpp looks this counter up by the same name.
                state.counters["value"] = measure();
            } catch (const std::exception& error) {
                state.SkipWithError(error.what());
            }
        }
    };
    // One iteration for each repetition, so `measure` is called five times and not as often as the
    // library sees fit.
    benchmark::RegisterBenchmark(name, run)->Iterations(1)->Repetitions(repetitions);
}

Seconds timeOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::steady_clock::now() - start;
}

Seconds timeOfProgram(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    return timeOf([&] {
        process.start(program, arguments);
        // Waits without a time limit. A program that cannot be started fails here as well.
        ensure(process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit &&
                   process.exitCode() == 0,
               qPrintable(program + " to succeed"));
    });
}

void ensure(bool condition, const char* expectation) {
    if (!condition)
        throw std::runtime_error(std::string("expected ") + expectation);
}

} // namespace nelm
