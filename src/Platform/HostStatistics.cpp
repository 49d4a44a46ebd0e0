/*
 * Turns the texts of four files under `proc` into one record for the whole machine. Each helper
 * parses a text already read and gives nothing unless every figure it needs is there, so a missing
 * one empties its own field and leaves the others alone. `read` joins the results and keeps no
 * state between calls.
 */
#include "Platform/HostStatistics.h"

#include "Platform/KernelText.h"

#include <algorithm>
#include <array>

#include <unistd.h>

namespace nelm {
namespace {

// Percent of the last ten seconds spent waiting for memory: by some task, and by all tasks at once.
constexpr double warningSomeStalled = 10;
constexpr double criticalAllStalled = 25;

// The space in "cpu " picks the line that sums all processors, not "cpu0" and its like. The
// counters are told apart by position alone.
std::optional<HostStatistics::Ticks> ticksIn(std::string_view stat) {
    const auto words = KernelText::split(KernelText::valueOf(stat, "cpu "));
    std::array<std::uint32_t, 8> counters{};
    for (std::size_t index = 0; index < counters.size(); ++index) {
        const auto counter = index < words.size() ? KernelText::number(words[index]) : std::nullopt;
        if (!counter)
            return std::nullopt;
        // Cutting to 32 bits keeps differences right across a wrap: 4294967290 and then 4294967300
        // are stored as 4294967290 and 4, whose unsigned difference is still 10.
        counters[index] = static_cast<std::uint32_t>(*counter);
    }
    // A processor that waits for a disk is free to do other work. Guests' time is already in `user`.
    const auto [user, nice, system, idle, waiting, interrupts, softInterrupts, stolen] = counters;
    return HostStatistics::Ticks{user, system + interrupts + softInterrupts + stolen, idle + waiting, nice};
}

std::optional<std::int64_t> bytesInUse(std::string_view meminfo, const char* totalLabel,
                                       const char* freeLabel) {
    const auto total = KernelText::bytesOf(meminfo, totalLabel);
    const auto free = KernelText::bytesOf(meminfo, freeLabel);
    if (!total || !free)
        return std::nullopt;
    // Without swap this is 0 - 0, so 0 bytes in use rather than absent.
    return std::max<std::int64_t>(*total - *free, 0);
}

std::optional<HostStatistics::Memory> memoryIn(std::string_view meminfo, std::string_view vmstat) {
    const auto used = bytesInUse(meminfo, "MemTotal:", "MemAvailable:");
    // Despite their names, these two count kibibytes.
    const auto pagedIn = KernelText::bytesOf(vmstat, "pgpgin ");
    const auto pagedOut = KernelText::bytesOf(vmstat, "pgpgout ");
    if (!used || !pagedIn || !pagedOut)
        return std::nullopt;
    // Unsigned, so that the quotients fit the unsigned fields without narrowing, which braces
    // refuse. With pages of 4096 bytes, 8 KiB paged in make 2.
    const std::uint64_t pageBytes = ::sysconf(_SC_PAGESIZE);
    return HostStatistics::Memory{*used, *pagedIn / pageBytes, *pagedOut / pageBytes};
}

std::optional<HostStatistics::Pressure> pressureIn(std::string_view stalls) {
    const auto some = KernelText::number<double>(KernelText::valueOf(stalls, "some avg10="));
    const auto all = KernelText::number<double>(KernelText::valueOf(stalls, "full avg10="));
    if (!some || !all)
        return std::nullopt;
    using enum HostStatistics::Pressure;
    // Tested first, as it outranks a warning: 40 for some and 25 for all is critical, 12 and 3 a
    // warning.
    if (*all >= criticalAllStalled)
        return critical;
    return *some >= warningSomeStalled ? warning : normal;
}

} // namespace

HostStatistics HostStatistics::read(const Path& proc) {
    // Read once, so that memory, swap and the physical total come from the same text.
    const std::string meminfo = KernelText::read(proc / "meminfo");
    return {
        .ticks = ticksIn(KernelText::read(proc / "stat")),
        .memory = memoryIn(meminfo, KernelText::read(proc / "vmstat")),
        .physicalBytes = KernelText::bytesOf(meminfo, "MemTotal:")
                             .value_or(::sysconf(_SC_PHYS_PAGES) * ::sysconf(_SC_PAGESIZE)),
        .swapBytes = bytesInUse(meminfo, "SwapTotal:", "SwapFree:"),
        .pressure = pressureIn(KernelText::read(proc / "pressure/memory")),
    };
}

} // namespace nelm
