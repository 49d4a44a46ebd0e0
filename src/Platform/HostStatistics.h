// The kernel's figures for the whole machine; each is absent when it cannot be read.
#pragma once

#include "Platform/Path.h"

#include <cstdint>
#include <optional>

namespace nelm {

struct HostStatistics {
    // Summed over all processors. They wrap, so only their differences mean anything.
    struct Ticks {
        std::uint32_t user = 0;
        std::uint32_t system = 0;
        std::uint32_t idle = 0;
        std::uint32_t nice = 0;
    };

    struct Memory {
        std::int64_t usedBytes = 0;
        std::uint64_t pageIns = 0;
        std::uint64_t pageOuts = 0;
    };

    enum class Pressure { normal, warning, critical };

    std::optional<Ticks> ticks;
    std::optional<Memory> memory;
    std::int64_t physicalBytes = 0;
    std::optional<std::int64_t> swapBytes;
    std::optional<Pressure> pressure;

    static HostStatistics read(const Path& proc = "/proc");
};

} // namespace nelm
