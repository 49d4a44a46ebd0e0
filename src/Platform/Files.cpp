/*
 * Answers questions about paths, names and folders, mostly through statx and openat relative to a
 * folder that is already open. The status functions share `statusAt`, which turns a statx result
 * into a FileStatus. A handle from `openFolder` serves only to reach what lies inside, and listing
 * needs a second one, which `openToRead` or `entriesOf` opens through it. Most failures come back
 * as an empty value, but `visibleEntries` throws.
 */
#include "Platform/Files.h"

#include <algorithm>
#include <set>

#include <fcntl.h>
#include <sys/sysmacros.h>

namespace nelm::Files {
namespace {

// Describes a link itself and not its target, and doesn't trigger an automount.
std::optional<FileStatus> statusAt(int folder, const char* name, int options = 0) {
    struct statx found;
    if (::statx(folder, name, options | AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT,
                STATX_BASIC_STATS | STATX_MNT_ID, &found) != 0)
        return std::nullopt;
    return FileStatus{
        .device = makedev(found.stx_dev_major, found.stx_dev_minor),
        .inode = found.stx_ino,
        .mode = found.stx_mode,
        .owner = found.stx_uid,
        .links = found.stx_nlink,
        .flags = (found.stx_attributes & STATX_ATTR_IMMUTABLE ? FileStatus::immutableFlag : 0) |
                 (found.stx_attributes & STATX_ATTR_APPEND ? FileStatus::appendOnlyFlag : 0),
        .mount = static_cast<std::uint32_t>(found.stx_mnt_id),
        .size = static_cast<std::int64_t>(found.stx_size),
        .modifiedSeconds = found.stx_mtime.tv_sec,
        .modifiedNanos = found.stx_mtime.tv_nsec,
        .changedSeconds = found.stx_ctime.tv_sec,
        .changedNanos = found.stx_ctime.tv_nsec,
    };
}

} // namespace

std::uint32_t currentUser() {
    return ::getuid();
}

std::optional<FileStatus> status(const Path& url) {
    return statusAt(AT_FDCWD, url.c_str());
}

// The empty name with AT_EMPTY_PATH asks about the descriptor itself. An empty Descriptor passes
// -1, which fails and gives an absent status.
std::optional<FileStatus> status(const Descriptor& object) {
    return statusAt(object.get(), "", AT_EMPTY_PATH);
}

std::optional<FileStatus> status(const Descriptor& folder, const std::string& name) {
    return statusAt(folder.get(), name.c_str());
}

std::optional<FileStatus> knownStatus(const Descriptor& folder, const std::string& name) {
    return statusAt(folder.get(), name.c_str(), AT_STATX_DONT_SYNC);
}

// Works on the text alone and never asks the disk. "/a/./b/../c/" is first normalized to "/a/c/",
// whose file name is empty, so the parent path "/a/c" is returned. The root has to be handled
// before that.
Path standardized(const Path& url) {
    const Path normal = url.lexically_normal();
    if (!normal.has_relative_path())
        return normal.empty() ? normal : "/";
    return normal.has_filename() ? normal : normal.parent_path();
}

// The native strings are compared because path equality goes by components and would take "/a//b"
// for "/a/b".
bool isStandard(const Path& url) {
    // The kernel would stop reading at a null byte, and so act on another path than the one checked.
    return url.is_absolute() && url.native() == standardized(url).native() &&
           url.native().find('\0') == std::string::npos;
}

// Since `status` refuses to follow only the last component, every prefix is asked in turn: for
// "/a/b" these are "/", "/a" and "/a/b".
bool isFreeOfLinks(const Path& url) {
    Path walked;
    for (const Path& component : url) {
        walked /= component;
        if (const auto found = Files::status(walked); found && found->isSymbolicLink())
            return false;
    }
    return true;
}

QByteArray address(const Path& url) {
    return "file://" + QByteArray::fromStdString(url.native()).toPercentEncoding("/");
}

// Goes down one component at a time, because O_NOFOLLOW guards only the last component of a path
// given to open.
Descriptor openFolder(const Path& url) {
    Descriptor folder(::open(url.is_absolute() ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    // Each step swaps in the new handle and closes the previous one. After a failure the remaining
    // components are skipped, which leaves `errno` from the failed step; an empty component comes
    // from a trailing slash.
    for (const Path& component : url.relative_path())
        if (folder && !component.empty())
            folder = openFolder(folder, component);
    return folder;
}

Descriptor openFolder(const Descriptor& parent, const std::string& name) {
    return Descriptor(::openat(parent.get(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

Descriptor openToRead(const Descriptor& parent, const std::string& name) {
    return Descriptor(::openat(parent.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// "Photo.JPG" gives "jpg", while ".profile" and "name." give nothing. Only ASCII letters are
// lowered, whatever the locale.
std::string extension(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return {};
    std::string lowered(name.substr(dot + 1));
    for (char& letter : lowered)
        if (letter >= 'A' && letter <= 'Z')
            letter += 'a' - 'A';
    return lowered;
}

bool isHidden(std::string_view name) {
    return name.starts_with('.');
}

// The extensions listed here must be lowercase, as `extension` returns them. A regular file called
// "a.pkg" is no package.
bool isPackage(std::string_view name, const FileStatus& status) {
    static const std::set<std::string> extensions{
        "app",           "appex",       "backupbundle", "backupdb",      "band",     "bundle",
        "dsym",          "fcpbundle",   "framework",    "imovielibrary", "kext",     "key",
        "logicx",        "mpkg",        "musiclibrary", "numbers",       "pages",    "photolibrary",
        "photoslibrary", "pkg",         "playground",   "plugin",        "prefpane", "pvm",
        "rtfd",          "scptd",       "sparsebundle", "tvlibrary",     "vmwarevm", "xcarchive",
        "xcodeproj",     "xcworkspace", "xpc"};
    return status.isDirectory() && extensions.contains(extension(name));
}

std::vector<Path> visibleEntries(const Path& folder) {
    std::vector<Path> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (!isHidden(entry.path().filename().native()))
            entries.push_back(entry.path());
    std::ranges::sort(entries, {}, &Path::native);
    return entries;
}

Entries entriesOf(const Descriptor& folder) {
    // Opens the folder anew, since a handle made with O_PATH can't be read and a separate
    // descriptor has a read position of its own.
    const int listing = ::openat(folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    Entries entries(listing < 0 ? nullptr : ::fdopendir(listing), ::closedir);
    // On success the stream owns the descriptor and closedir closes it; when fdopendir fails, it
    // is still ours to close.
    if (!entries && listing >= 0)
        ::close(listing);
    return entries;
}

std::optional<Listing> list(const Descriptor& folder) {
    const Entries stream = entriesOf(folder);
    if (!stream)
        return std::nullopt;
    Listing found;
    errno = 0;
    // readdir returns null both at the end and on an error, and only `errno` tells them apart, so
    // it is cleared before each call.
    for (const dirent* entry; (entry = ::readdir(stream.get())); errno = 0) {
        if (const std::string_view name = entry->d_name; name != "." && name != "..")
            found.names.emplace_back(name);
    }
    found.complete = errno == 0;
    return found;
}

// Only a refusal for lack of permission counts; running out of descriptors, for instance, gives
// false.
bool mayOnlyPass(const Descriptor& folder) {
    return !openToRead(folder, ".") && errno == EACCES;
}

} // namespace nelm::Files
