// Runs work on a thread of its own and delivers the outcome on the main thread.
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <stop_token>
#include <type_traits>

namespace nelm {

// What the work ended with: get() returns its result or throws its exception. It also throws for work
// that got no thread and so never began.
template <typename Result>
using Outcome = std::future<Result>;

// Make it the last member of whatever its completion touches: once it is gone, nothing is delivered.
class BackgroundTask {
public:
    BackgroundTask() = default;
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;
    // Asks the work to stop without waiting for it, so the work must own everything it reads.
    ~BackgroundTask() { abandon(); }

    // Calls `work(stop)` at lowered priority and then `completion(outcome)`. Abandons any earlier work.
    template <typename Work, typename Completion>
    void start(Work work, Completion completion) {
        using Result = std::invoke_result_t<Work&, std::stop_token>;
        auto task = std::make_shared<std::packaged_task<Result(std::stop_token)>>(std::move(work));
        auto outcome = std::make_shared<Outcome<Result>>(task->get_future());
        launch([task](std::stop_token stop) { (*task)(std::move(stop)); },
               [outcome, completion = std::move(completion)]() mutable { completion(std::move(*outcome)); });
    }

    // Asks the work to stop; its outcome is still delivered.
    void cancel();
    // Asks the work to stop and drops its outcome.
    void abandon();
    // Blocks until the work has ended and delivers its outcome before returning.
    void finish();

    // Blocks until every thread has ended, abandoned ones too.
    static void waitForAll();
    // The same, after asking them all to stop. For the end of the program.
    static void stopAll();

private:
    struct Run;
    void launch(std::function<void(std::stop_token)> work, std::function<void()> completion);

    std::shared_ptr<Run> run_;
};

} // namespace nelm
