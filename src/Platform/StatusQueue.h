// Reads the status of a walk's files on other threads while the walk goes on, and hands them back in order.
#pragma once

#include "Platform/FolderWalk.h"

#include <deque>
#include <future>

namespace nelm {

class StatusQueue {
public:
    // Called on the walk's own thread, once for each entry added, with its status filled in if readable.
    using OnRead = std::function<void(const FolderWalk::Entry&)>;

    explicit StatusQueue(OnRead onRead) : onRead_(std::move(onRead)) {}

    // Takes an entry whose status the walk has deferred.
    void add(const FolderWalk::Entry& entry);
    // Hands back everything added so far.
    void drain();

private:
    using Batch = std::vector<FolderWalk::Entry>;

    void handBack(const Batch& batch);
    void handBackOldest();

    OnRead onRead_;
    Batch waiting_;
    std::size_t waitingFolders_ = 0;
    std::deque<std::future<Batch>> underWay_;
};

} // namespace nelm
