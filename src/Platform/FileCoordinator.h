// Keeps a move from overlapping with another process's locked use of the item.
#pragma once

#include "Platform/Path.h"

#include <functional>

namespace nelm::FileCoordinator {

// Runs `accessor` under an exclusive lock on the item, or without one if the item cannot be opened or its
// volume has no locks. Throws std::system_error instead when somebody else holds a lock.
void coordinateWriting(const Path& url, const std::function<void()>& accessor);

} // namespace nelm::FileCoordinator
