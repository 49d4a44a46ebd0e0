// Holds background work at a known point until the test lets it go on.
#pragma once

#include "support/Waiting.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>

namespace nelm {

class Gate {
public:
    // Returns once the gate is open or a stop is requested.
    void pass(const std::stop_token& stop = {}) {
        std::unique_lock lock(mutex_);
        reached_ = true;
        changed_.wait(lock, stop, [this] { return open_; });
    }

    // The same, but after `limit` the gate opens for good: work that nobody stops then goes on, and the
    // test fails on what it did instead of hanging.
    void pass(const std::stop_token& stop, std::chrono::seconds limit) {
        std::unique_lock lock(mutex_);
        reached_ = true;
        if (!changed_.wait_for(lock, stop, limit, [this] { return open_; }) && !stop.stop_requested())
            open_ = true;
    }

    [[nodiscard]] bool waitUntilReached() {
        return waitUntil([this] { return reached_.load(); });
    }

    void open() {
        const std::scoped_lock lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable_any changed_;
    std::atomic<bool> reached_ = false;
    bool open_ = false;
};

} // namespace nelm
