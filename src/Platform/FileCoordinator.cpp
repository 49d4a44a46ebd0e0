/*
 * Runs a callback while holding an advisory lock on a file, without ever waiting for that lock.
 */
#include "Platform/FileCoordinator.h"

#include "Platform/Descriptor.h"

#include <fcntl.h>
#include <sys/file.h>

namespace nelm::FileCoordinator {

void coordinateWriting(const Path& url, const std::function<void()>& accessor) {
    // Must outlive the accessor, since closing the descriptor gives up the lock.
    const Descriptor item(::open(url.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    if (item && ::flock(item.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        throwSystemError("flock");
    accessor();
}

} // namespace nelm::FileCoordinator
