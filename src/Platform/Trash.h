// The freedesktop.org Trash, from which any file manager can put an item back.
#pragma once

#include "Platform/Path.h"

#include <functional>

namespace nelm::Trash {

// The Trash of the home's volume, wherever the environment puts it.
Path homeFolder();

// Renames the item into the Trash of its volume and returns where it now lies. Nothing is ever copied,
// replaced or deleted. Throws std::system_error, with the item where it was and no trace in the Trash.
// `lastCheck` runs straight before the rename, once the slow writes are done, and calls it off by throwing.
Path move(const Path& url, const std::function<void()>& lastCheck = {});

} // namespace nelm::Trash
