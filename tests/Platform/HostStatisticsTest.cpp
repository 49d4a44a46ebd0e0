/*
 * Writes small imitations of the kernel's files into a temporary folder and has HostStatistics
 * read that folder in place of /proc. The expected figures follow from the text written.
 */
#include "Platform/HostStatistics.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace nelm {
namespace {

TEST(HostStatistics, ReadsTheKernelsFigures) {
    const TemporaryFolder proc;
    // The user count is 2^32 + 10 and is expected as 10, wrapped to 32 bits. System is 30 + 1 + 2
    // + 3 = 36 and idle 400 + 50 = 450; the closing sevens and the cpu0 line add nothing.
    proc.file("stat", "cpu  4294967306 20 30 400 50 1 2 3 7 7\ncpu0 1 1 1 1 1 1 1 1 1 1\n");
    // Used memory is the total less what is available, 1000 - 600, not less what is free.
    proc.file("meminfo", "MemTotal:  1000 kB\nMemFree:  100 kB\nMemAvailable:  600 kB\n"
                         "SwapTotal:  50 kB\nSwapFree:  20 kB\n");
    // These count kilobytes, while pageIns and pageOuts count pages: with pages of 4096 bytes, 640
    // gives 160.
    proc.file("vmstat", "other_pgpgin 1\npgpgin 640\npgpgout 128\n");

    const auto host = HostStatistics::read(proc.path());

    ASSERT_TRUE(host.ticks && host.memory);
    EXPECT_EQ(std::tie(host.ticks->user, host.ticks->system, host.ticks->idle, host.ticks->nice),
              std::tuple(10U, 36U, 450U, 20U));
    EXPECT_EQ(host.physicalBytes, 1000 * 1024);
    EXPECT_EQ(host.memory->usedBytes, 400 * 1024);
    EXPECT_EQ(host.memory->pageIns * ::getpagesize(), 640U * 1024);
    EXPECT_EQ(host.memory->pageOuts * ::getpagesize(), 128U * 1024);
    EXPECT_EQ(host.swapBytes, 30 * 1024);
}

TEST(HostStatistics, LeavesOutWhatItCannotRead) {
    const TemporaryFolder proc;
    // Too few figures for any ticks.
    proc.file("stat", "cpu  1 2\n");

    const auto host = HostStatistics::read(proc.path());

    EXPECT_FALSE(host.ticks || host.memory || host.swapBytes || host.pressure);
    // Known even without a meminfo file in the folder.
    EXPECT_GT(host.physicalBytes, 0);
}

TEST(HostStatistics, GradesMemoryPressure) {
    using enum HostStatistics::Pressure;
    const TemporaryFolder proc;
    // Only avg10 counts: 80.00 in avg60 stays normal. Warning begins at exactly 10.00 for "some",
    // as 9.99 is still normal.
    const std::pair<const char*, std::optional<HostStatistics::Pressure>> cases[] = {
        {"some avg10=9.99 avg60=80.00\nfull avg10=9.99 avg60=80.00\n", normal},
        {"some avg10=10.00 avg60=0.00\nfull avg10=0.00 avg60=0.00\n", warning},
        {"some avg10=90.00 avg60=0.00\nfull avg10=25.00 avg60=0.00\n", critical},
        {"", std::nullopt},
    };
    for (const auto& [stalls, expected] : cases) {
        proc.file("pressure/memory", stalls);
        EXPECT_EQ(HostStatistics::read(proc.path()).pressure, expected) << stalls;
    }
}

} // namespace
} // namespace nelm
