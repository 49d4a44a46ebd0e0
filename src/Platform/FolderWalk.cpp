#include "Platform/FolderWalk.h"

#include "Platform/Files.h"

#include <climits>

#include <fcntl.h>

namespace nelm {
namespace {

// Every level holds two descriptors, and a hostile tree must not use up those of the process.
constexpr std::size_t maximumOpenFolders = 128;

} // namespace

FolderWalk::FolderWalk(const Path& root, Hidden hidden, OnFailure onFailure, FileStatuses statuses)
    : hidden_(hidden), onFailure_(std::move(onFailure)), statuses_(statuses) {
    push(Files::openFolder(root), root);
}

const FolderWalk::Entry* FolderWalk::next() {
    while (!open_.empty()) {
        const OpenFolder& folder = open_.back();
        errno = 0;
        const dirent* found = ::readdir(folder.stream.get());
        if (!found) {
            if (errno != 0)
                onFailure_(Path(folder.path).filename());
            open_.pop_back();
            continue;
        }
        const std::string_view name = found->d_name;
        if (name == "." || name == ".." || (hidden_ == Hidden::skip && Files::isHidden(name)))
            continue;
        entry_.name = name;
        entry_.path.assign(folder.path).append("/").append(name);
        entry_.level = open_.size();
        // What lies too deep for a path could be listed here, but never checked or moved later.
        const bool reachable = entry_.path.size() < PATH_MAX;
        const bool deferred = reachable && statuses_ == FileStatuses::defer && found->d_type == DT_REG;
        entry_.status = std::nullopt;
        if (reachable && !deferred)
            entry_.status = statuses_ == FileStatuses::defer ? Files::knownStatus(*folder.handle, entry_.name)
                                                             : Files::status(*folder.handle, entry_.name);
        entry_.deferredIn = deferred ? folder.handle : nullptr;
        return &entry_;
    }
    return nullptr;
}

void FolderWalk::enter() {
    Descriptor handle = Files::openFolder(*open_.back().handle, entry_.name);
    // The name may have passed to another folder since its status was read.
    const auto opened = Files::status(handle);
    const bool same = opened && entry_.status && opened->device == entry_.status->device &&
                      opened->inode == entry_.status->inode;
    if (!same || open_.size() >= maximumOpenFolders || !push(std::move(handle), entry_.path))
        onFailure_(entry_.name);
}

bool FolderWalk::push(Descriptor handle, const std::string& path) {
    const int listing = ::openat(handle.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return false;
    DIR* stream = ::fdopendir(listing);
    if (!stream) {
        ::close(listing);
        return false;
    }
    open_.push_back({path, std::make_shared<const Descriptor>(std::move(handle)), {stream, ::closedir}});
    return true;
}

} // namespace nelm
