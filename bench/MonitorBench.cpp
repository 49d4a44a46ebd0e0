/*
 * Measures the mean time that ResourceMonitor takes to sample the machine and read its processes,
 * with sleeping processes added to make up a busy system.
 */
#include "Services/SystemDiagnostics/ResourceMonitor.h"
#include "support/EchoProcess.h"
#include "support/Figure.h"

#include <algorithm>

namespace nelm {
namespace {

constexpr std::size_t processCount = 300;
constexpr int cycleCount = 10;
// Here `cat` keeps the shell waiting until its input closes, and only then are the sleepers killed
// and reaped.
constexpr const char* startSleepers =
    R"(for _ in $(seq "$1"); do sleep 600 & started="$started $!"; done; cat; kill $started; wait)";

const Figure monitorCycle("monitor_cycle_ms", [] {
    // Only as many as are lacking, and not kept: they would weigh on the other figures.
    ResourceMonitor monitor;
    // With 120 processes running, 180 are lacking. With 450, the minimum makes it 0, where the
    // unsigned subtraction would otherwise wrap around.
    const std::size_t lacking = processCount - std::min(monitor.processes().size(), processCount);
    const EchoProcess sleepers("/bin/sh", {"-c", startSleepers, "sh", QString::number(lacking)});
    monitor.processes();

    const Seconds time = timeOf([&] {
        for (int cycle = 0; cycle < cycleCount; ++cycle)
            ensure(monitor.sample().memoryUsed && monitor.processes().size() > lacking,
                   "the machine and its processes to be read");
    });
    return std::chrono::duration<double, std::milli>(time).count() / cycleCount;
});

} // namespace
} // namespace nelm
