// The freedesktop.org Trash, from which any file manager can put an item back.
#pragma once

#include "Platform/Path.h"

namespace nelm::Trash {

// Renames the item into the Trash of its volume and returns where it now lies. Nothing is ever copied,
// replaced or deleted. Throws std::system_error, with the item where it was and no trace in the Trash.
Path move(const Path& url);

} // namespace nelm::Trash
