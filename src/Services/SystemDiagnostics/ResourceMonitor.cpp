/*
 * Turns running counters into percentages by comparing each reading with the one kept from the
 * call before. The machine's figure and the applications' figures have separate baselines, so
 * sample() and processes() can be called at different rates. One mutex covers both baselines and
 * the calls to the sources, so a slow source holds up the other method too.
 */
#include "Services/SystemDiagnostics/ResourceMonitor.h"

#include "Models/Localized.h"
#include "Platform/DesktopEntries.h"

#include <algorithm>

namespace nelm {
namespace {

ResourceMonitor::Sources systemSources() {
    return {
        .host = [] { return HostStatistics::read(); },
        .applications =
            [entries = DesktopEntries()]() mutable {
                // The entries live in the closure and persist between calls; the monitor's lock
                // keeps two calls from refreshing them at once.
                entries.refresh();
                return RunningApplications::list(entries);
            },
        .uptime = [] { return std::chrono::steady_clock::now().time_since_epoch(); },
    };
}

// Everything but idle counts as busy. Differences of user 30, system 10, idle 60 and nice 0 give a
// total of 100 and a result of 40. If no tick has passed there is no figure, which also avoids
// dividing by zero.
std::optional<double> busyPercent(const HostStatistics::Ticks& before, const HostStatistics::Ticks& after) {
    // Each difference is taken in 32 bits, which makes it right for a counter that has wrapped.
    const std::uint64_t user = after.user - before.user;
    const std::uint64_t system = after.system - before.system;
    const std::uint64_t idle = after.idle - before.idle;
    const std::uint64_t nice = after.nice - before.nice;
    const std::uint64_t total = user + system + idle + nice;
    if (total == 0)
        return std::nullopt;
    return (1 - static_cast<double>(idle) / static_cast<double>(total)) * 100;
}

QString pressureText(std::optional<HostStatistics::Pressure> pressure) {
    using enum HostStatistics::Pressure;
    // An empty optional equals none of the cases, so it falls through to the last text.
    if (pressure == normal)
        return "Normal";
    if (pressure == warning)
        return "Advertència";
    return pressure == critical ? "Crítica" : "No disponible";
}

} // namespace

ResourceMonitor::ResourceMonitor() : ResourceMonitor(systemSources()) {}

ResourceMonitor::ResourceMonitor(Sources sources) : sources_(std::move(sources)) {}

ResourceSample ResourceMonitor::sample() {
    const std::scoped_lock lock(mutex_);
    const HostStatistics host = sources_.host();
    ResourceSample sample;
    sample.id = QUuid::createUuid();
    sample.date = now();
    if (host.ticks) {
        // The first reading has nothing to be compared with, so it leaves the figure unset and
        // only becomes the baseline. A reading without ticks keeps the old baseline, and the next
        // figure then covers the longer span.
        if (previousCPU_)
            sample.cpu = busyPercent(*previousCPU_, *host.ticks);
        previousCPU_ = host.ticks;
    }
    if (host.memory) {
        // Capped so that used memory never exceeds the total reported beside it.
        sample.memoryUsed = std::min(host.memory->usedBytes, host.physicalBytes);
        sample.pageIns = host.memory->pageIns;
        sample.pageOuts = host.memory->pageOuts;
    }
    sample.memoryTotal = host.physicalBytes;
    sample.swap = host.swapBytes;
    sample.pressure = pressureText(host.pressure);
    return sample;
}

std::vector<ProcessSample> ResourceMonitor::processes() {
    const std::scoped_lock lock(mutex_);
    // One time serves the whole listing, so all shares in a call are divided by the same span.
    const std::chrono::nanoseconds uptime = sources_.uptime();
    std::map<std::int32_t, Reading> readings;
    std::vector<ProcessSample> samples;
    for (const RunningApplications::Application& application : sources_.applications()) {
        ProcessSample& sample = samples.emplace_back();
        sample.pid = application.pid;
        sample.name = application.name.isEmpty() ? tr("Aplicació") : application.name;
        sample.background = !application.isRegular;
        if (application.usage) {
            const Reading reading{application.usage->processorTime, uptime};
            sample.memory = application.usage->footprintBytes;
            sample.cpu = processorShare(application.pid, reading);
            readings.emplace(application.pid, reading);
        }
    }
    // Replaced only after the loop, because processorShare() still needs the old readings there.
    // Replacing the whole map also forgets processes that have gone; an application without usage
    // this time has no baseline next time.
    previousProcesses_ = std::move(readings);
    // A real share is never negative, so -1 sorts missing ones last. The stable sort keeps ties in
    // the order of the source.
    std::ranges::stable_sort(samples, std::greater(),
                             [](const ProcessSample& sample) { return sample.cpu.value_or(-1); });
    return samples;
}

std::optional<double> ResourceMonitor::processorShare(std::int32_t pid, const Reading& current) const {
    const auto found = previousProcesses_.find(pid);
    if (found == previousProcesses_.end())
        return std::nullopt;
    const auto used = (current.processorTime - found->second.processorTime).count();
    const auto elapsed = (current.uptime - found->second.uptime).count();
    // Less time than before means that a new process has taken the identifier.
    if (used < 0 || elapsed <= 0)
        return std::nullopt;
    // Both spans are in nanoseconds, so the units cancel. This is a share of one core: 3 s of
    // processor time within 2 s gives 150.
    return static_cast<double>(used) * 100 / static_cast<double>(elapsed);
}

} // namespace nelm
