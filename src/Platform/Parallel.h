// Shares work out to other threads. What gets no thread is done by the caller, with the same result.
#pragma once

#include <algorithm>
#include <atomic>
#include <future>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

namespace nelm::Parallel {

// Without a thread, the work is done when its result is asked for.
template <typename Work>
auto start(Work work) {
    // Shared, because an attempt that fails has already consumed what it was given.
    const auto call = [shared = std::make_shared<Work>(std::move(work))] { return (*shared)(); };
    try {
        return std::async(std::launch::async, call);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, call);
    }
}

// The most threads that one piece of work gains from, the caller's included. Read once: the system reads a
// file for it.
inline std::size_t threadCount() {
    constexpr std::size_t maximumThreads = 8;
    static const std::size_t count =
        std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, maximumThreads);
    return count;
}

// Calls `work(index)` once for each index below `count`, and returns when all have ended.
template <typename Work>
void forEach(std::size_t count, const Work& work) {
    const auto threads = std::min(count, threadCount());
    std::atomic<std::size_t> next = 0;
    const auto takeTurns = [&] {
        for (std::size_t index = next++; index < count; index = next++)
            work(index);
    };
    std::vector<std::future<void>> others;
    while (others.size() + 1 < threads)
        others.push_back(start(takeTurns));
    takeTurns();
    for (auto& other : others)
        other.get();
}

} // namespace nelm::Parallel
