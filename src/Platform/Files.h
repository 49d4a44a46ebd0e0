// Questions about paths and the objects they name. None follows a final link or changes anything.
#pragma once

#include "Platform/Descriptor.h"
#include "Platform/FileStatus.h"
#include "Platform/Path.h"

#include <QByteArray>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <dirent.h>

namespace nelm::Files {

std::uint32_t currentUser();

// Absent when the object cannot be reached.
std::optional<FileStatus> status(const Path& url);
std::optional<FileStatus> status(const Descriptor& object);
std::optional<FileStatus> status(const Descriptor& folder, const std::string& name);
// As the kernel last knew it. A folder's entry may be where a volume is mounted, and this never waits for
// that volume's server, which may no longer answer.
std::optional<FileStatus> knownStatus(const Descriptor& folder, const std::string& name);

// Without ".", "..", doubled separators or a trailing one.
Path standardized(const Path& url);
// Absolute, and already in its standardized form.
bool isStandard(const Path& url);
// No component is a symbolic link. One that is missing or out of reach doesn't count as a link.
bool isFreeOfLinks(const Path& url);
// The file URL, encoded from the raw bytes, which need not be UTF-8.
QByteArray address(const Path& url);

// A handle to reach what lies in a folder. Empty, with `errno` set, when any component is a link.
Descriptor openFolder(const Path& url);
Descriptor openFolder(const Descriptor& parent, const std::string& name);
// One that reads the folder's entries as well. Empty, with `errno` set, when the name is a link or no
// folder, or the folder may not be read.
Descriptor openToRead(const Descriptor& parent, const std::string& name);

// The lowercased extension of a name, without the dot.
std::string extension(std::string_view name);
bool isHidden(std::string_view name);
// A folder that stands for one application or document.
bool isPackage(std::string_view name, const FileStatus& status);

// The entries of a folder that aren't hidden, in the byte order of their names. Throws std::system_error.
std::vector<Path> visibleEntries(const Path& folder);
// A folder's entries as they are read, from a descriptor of their own. Null when the folder can't be listed.
using Entries = std::unique_ptr<DIR, int (*)(DIR*)>;
Entries entriesOf(const Descriptor& folder);
struct Listing {
    std::vector<std::string> names; // hidden ones too, in no order
    bool complete = true;           // false when the folder could not be read to its end
};
// Absent when the folder cannot be opened for listing.
std::optional<Listing> list(const Descriptor& folder);
// Whether the user may pass through the folder but not list it.
bool mayOnlyPass(const Descriptor& folder);

} // namespace nelm::Files
