#include "Platform/FolderWalk.h"

#include "Platform/Files.h"

#include <climits>

#include <dirent.h>

namespace nelm {
namespace {

// Every level holds a descriptor, and a hostile tree must not use up those of the process.
constexpr std::size_t maximumOpenFolders = 128;

} // namespace

FolderWalk::FolderWalk(const Path& root, Hidden hidden, OnFailure onFailure, FileStatuses statuses,
                       Admit admit)
    : hidden_(hidden), onFailure_(std::move(onFailure)), statuses_(statuses), admit_(std::move(admit)) {
    if (auto folder = open(Files::openFolder(root), root))
        open_.push_back(std::move(*folder));
}

const FolderWalk::Entry* FolderWalk::next() {
    while (!open_.empty()) {
        OpenFolder& folder = open_.back();
        if (folder.handedOn == folder.listing.names.size()) {
            if (!folder.listing.complete)
                onFailure_(Path(folder.path).filename());
            open_.pop_back();
            continue;
        }
        const std::string& name = folder.listing.names[folder.handedOn];
        const unsigned char type = folder.listing.types[folder.handedOn++];
        if (hidden_ == Hidden::skip && Files::isHidden(name))
            continue;
        entry_.name = name;
        entry_.path.assign(folder.path).append("/").append(name);
        entry_.level = open_.size();
        // What lies too deep for a path could be listed here, but never checked or moved later.
        const bool reachable = entry_.path.size() < PATH_MAX;
        const bool deferred = reachable && statuses_ == FileStatuses::defer && type == DT_REG;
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
    auto folder =
        same && open_.size() < maximumOpenFolders ? open(std::move(handle), entry_.path) : std::nullopt;
    if (!folder)
        onFailure_(entry_.name);
    else if (!admit_ || admit_(folder->path, *folder->handle, folder->listing.names))
        open_.push_back(std::move(*folder));
}

std::optional<FolderWalk::OpenFolder> FolderWalk::open(Descriptor handle, const std::string& path) {
    auto listing = Files::list(handle);
    if (!listing)
        return std::nullopt;
    return OpenFolder{path, std::make_shared<const Descriptor>(std::move(handle)), std::move(*listing)};
}

} // namespace nelm
