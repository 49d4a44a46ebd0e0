#include "Platform/BackgroundTask.h"

#include <QCoreApplication>

#include <list>
#include <thread>
#include <utility>

#include <unistd.h>

namespace nelm {

struct BackgroundTask::Run {
    std::jthread thread;
    std::function<void()> completion; // main thread only

    // Every run whose thread has not been joined yet. Main thread only.
    static std::list<std::shared_ptr<Run>>& unjoined() {
        static std::list<std::shared_ptr<Run>> runs;
        return runs;
    }

    // By value: the completion may destroy the task that holds the run.
    static void deliver(std::shared_ptr<Run> run) {
        if (run->thread.joinable())
            run->thread.join();
        unjoined().remove(run);
        if (const auto completion = std::exchange(run->completion, nullptr))
            completion();
    }
};

void BackgroundTask::launch(std::function<void(std::stop_token)> work, std::function<void()> completion) {
    abandon();
    run_ = std::make_shared<Run>();
    run_->completion = std::move(completion);
    const auto announceEnd = [run = std::weak_ptr(run_)] {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [run] {
                if (auto pending = run.lock())
                    Run::deliver(std::move(pending));
            },
            Qt::QueuedConnection);
    };
    try {
        run_->thread = std::jthread([work = std::move(work), announceEnd](std::stop_token stop) {
            // On Linux this lowers the calling thread only. A refusal just leaves it at normal priority.
            constexpr int utilityNiceness = 5;
            [[maybe_unused]] const int niceness = ::nice(utilityNiceness);
            work(std::move(stop));
            announceEnd();
        });
    } catch (const std::system_error&) {
        // The work is dropped undone, which leaves a broken promise as its outcome.
        announceEnd();
    }
    Run::unjoined().push_back(run_);
}

void BackgroundTask::cancel() {
    if (run_)
        run_->thread.request_stop();
}

void BackgroundTask::abandon() {
    cancel();
    if (const auto run = std::exchange(run_, nullptr))
        run->completion = nullptr;
}

void BackgroundTask::finish() {
    if (run_)
        Run::deliver(run_);
}

void BackgroundTask::waitForAll() {
    while (!Run::unjoined().empty())
        Run::deliver(Run::unjoined().front());
}

void BackgroundTask::stopAll() {
    for (const auto& run : Run::unjoined())
        run->thread.request_stop();
    waitForAll();
}

} // namespace nelm
