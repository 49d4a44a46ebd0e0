/*
 * Checks where BackgroundTask delivers an outcome and when it delivers none. Work that never ends
 * by itself stands in for whatever is cancelled, replaced or destroyed.
 */
#include "Platform/BackgroundTask.h"

#include "Platform/Cancelled.h"
#include "support/Waiting.h"

#include <gtest/gtest.h>

#include <thread>

namespace nelm {
namespace {

// Returns only by throwing, once a stop has been requested.
void runUntilCancelled(const std::stop_token& stop) {
    for (;; std::this_thread::yield())
        throwIfCancelled(stop);
}

TEST(BackgroundTask, DeliversACancellationOnTheMainThread) {
    // A default id equals that of no running thread, so the wait below can't succeed before the
    // delivery.
    std::thread::id deliveredOn;
    BackgroundTask task;
    task.start(runUntilCancelled, [&](Outcome<void> outcome) {
        EXPECT_THROW(outcome.get(), Cancelled);
        deliveredOn = std::this_thread::get_id();
    });
    task.cancel();
    EXPECT_TRUE(waitUntil([&] { return deliveredOn == std::this_thread::get_id(); }));
}

TEST(BackgroundTask, DropsTheOutcomeOfReplacedOrDestroyedWork) {
    std::vector<int> delivered;
    {
        BackgroundTask task;
        task.start(runUntilCancelled, [&](auto) { delivered.push_back(1); });
        task.start([](auto) { return 2; }, [&](Outcome<int> outcome) { delivered.push_back(outcome.get()); });
        // Without this, the next start could replace the second work before its 2 was delivered.
        task.finish();
        task.start(runUntilCancelled, [&](auto) { delivered.push_back(3); });
    }
    // Once all work has ended, a stray 1 or 3 still queued would arrive here and show.
    BackgroundTask::waitForAll();
    QCoreApplication::processEvents();
    EXPECT_EQ(delivered, std::vector{2});
}

} // namespace
} // namespace nelm
