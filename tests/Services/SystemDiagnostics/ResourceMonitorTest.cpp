/*
 * Drives ResourceMonitor through three replaceable sources, for host figures, applications and
 * uptime, and checks the percentages it derives from the difference between successive calls. The
 * monitor keeps the earlier readings, so the order of calls within a test matters. A last test
 * uses the real sources of the machine.
 */
#include "Services/SystemDiagnostics/ResourceMonitor.h"

#include "support/Waiting.h"

#include <gmock/gmock.h>

#include <unistd.h>

namespace nelm {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

class ResourceMonitorTest : public testing::Test {
protected:
    static RunningApplications::Application busyFor(std::int32_t pid, std::chrono::nanoseconds time) {
        return {pid, "Eina", true, RunningApplications::Usage{time, 1000}};
    }

    static ProcessSample measured(std::int32_t pid, std::optional<double> cpu) {
        return {pid, "Eina", 1000, cpu, false};
    }

    // The sources below read these fields at every call, so a test sets them and then asks the
    // monitor again.
    HostStatistics host;
    std::vector<RunningApplications::Application> applications;
    std::chrono::nanoseconds uptime = 100s;
    ResourceMonitor monitor{
        {[this] { return host; }, [this] { return applications; }, [this] { return uptime; }}};
};

TEST_F(ResourceMonitorTest, MeasuresTheProcessorSinceTheLastSuccessfulReading) {
    using Ticks = HostStatistics::Ticks;
    // The first counter wraps at 32 bits: from 0xFFFFFFFB to 5 is 10 ticks. With 10, 75 idle and 5
    // that makes 100, of which 25 are busy, so 25 %. An unchanged reading gives no figure, and
    // after the absent one the last row is measured against the row before it: 4 busy ticks out of
    // 4 are 100 %.
    const std::pair<std::optional<Ticks>, std::optional<double>> readings[] = {
        {Ticks{0xFFFF'FFFB, 0, 0, 0}, std::nullopt},
        {Ticks{5, 10, 75, 5}, 25},
        {Ticks{5, 10, 75, 5}, std::nullopt},
        {Ticks{5, 10, 80, 5}, 0},
        {std::nullopt, std::nullopt},
        {Ticks{9, 10, 80, 5}, 100},
    };
    for (const auto& [ticks, expected] : readings) {
        host.ticks = ticks;
        EXPECT_EQ(monitor.sample().cpu, expected);
    }
}

TEST_F(ResourceMonitorTest, KeepsUnreadFiguresAbsentAndMemoryWithinTheMachines) {
    host.physicalBytes = 800;
    host.swapBytes = 0;
    const ResourceSample unread = monitor.sample();
    EXPECT_FALSE(unread.memoryUsed || unread.pageIns || unread.pageOuts);
    EXPECT_EQ(unread.swap, 0);
    EXPECT_EQ(unread.pressure, "No disponible");

    // 900 bytes in use exceed the 800 the machine has, so 800 is reported.
    host.memory = {900, 1, 2};
    host.swapBytes.reset();
    host.pressure = HostStatistics::Pressure::warning;
    const ResourceSample read = monitor.sample();
    EXPECT_NE(read.id, unread.id);
    EXPECT_EQ(read, (ResourceSample{read.id, read.date, {}, 800, 800, {}, "Advertència", 1, 2}));
}

TEST_F(ResourceMonitorTest, RanksProcessesByTheirShareSinceTheLastCall) {
    applications = {busyFor(1, 9s), busyFor(2, 0s), busyFor(3, 0s), busyFor(4, 0s), busyFor(5, 0s)};
    for (const ProcessSample& process : monitor.processes())
        EXPECT_FALSE(process.cpu);

    uptime += 2s;
    // Over 2 seconds, process 5 used 3, which is 150 %. Process 1 went from 9 seconds back to 1,
    // so it has no share. Equal shares keep the order given, 4 before 3, and processes without a
    // share come last.
    applications = {
        busyFor(1, 1s), {2, "", false, std::nullopt}, busyFor(4, 0s), busyFor(3, 0s), busyFor(5, 3s)};
    EXPECT_THAT(monitor.processes(),
                ElementsAre(measured(5, 150), measured(4, 0), measured(3, 0), measured(1, {}),
                            ProcessSample{2, "Aplicació", {}, {}, true}));

    uptime += 2s;
    // Process 1 used 1 second of 2, hence 50 %. Process 2 had no usage in the previous call, so
    // there is nothing to compare with yet.
    applications = {busyFor(2, 1s), busyFor(1, 2s)};
    EXPECT_THAT(monitor.processes(), ElementsAre(measured(1, 50), measured(2, {})));
    // No time has passed.
    EXPECT_THAT(monitor.processes(), ElementsAre(measured(2, {}), measured(1, {})));
}

TEST(ResourceMonitor, SeesThisMachineAndThisProcessAtWork) {
    ResourceMonitor monitor;
    const ResourceSample first = monitor.sample();
    EXPECT_FALSE(first.cpu);
    // An absent value orders below every number and would pass the next comparison, so this one
    // also proves that memory was read.
    EXPECT_GT(first.memoryUsed, 0);
    EXPECT_LT(first.memoryUsed, first.memoryTotal);
    EXPECT_TRUE(waitUntil([&] { return monitor.sample().cpu > 0; }));
    EXPECT_TRUE(waitUntil([&] {
        return std::ranges::any_of(monitor.processes(), [](const ProcessSample& process) {
            return process.pid == ::getpid() && process.cpu > 0 && process.memory > 0U;
        });
    }));
}

} // namespace
} // namespace nelm
