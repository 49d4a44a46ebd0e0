// Where the current user's own files live.
#pragma once

#include "Platform/Path.h"

namespace nelm::UserFolders {

// The home folder of the user's account record, else $HOME, with its links resolved.
Path accountHome();

// $XDG_DATA_HOME, by default ~/.local/share.
Path data();

// $XDG_CONFIG_HOME, by default ~/.config.
Path configuration();

} // namespace nelm::UserFolders
