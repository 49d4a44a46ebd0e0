// Walks a tree depth first by descriptor, so that no link can lead it elsewhere, and never leaves the volume
// of its root. One status read per entry.
#pragma once

#include "Platform/Descriptor.h"
#include "Platform/FileStatus.h"
#include "Platform/Path.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelm {

class FolderWalk {
public:
    enum class Hidden { skip, include };
    // A known status is the kernel's record as it stands, asked of no server. A walk that records nothing
    // takes those, so that a volume below the root whose server no longer answers can't hold it up.
    enum class FileStatuses { read, known };
    // Told the name of a folder that could not be read, or not to its end. The walk goes on.
    using OnFailure = std::function<void(const std::string&)>;
    // Asked on the walk's own thread before it enters a folder, given its path, a handle to it and every name
    // in it, hidden ones too. False keeps the walk out, and is no failure.
    using Admit = std::function<bool(const std::string&, const Descriptor&, const std::vector<std::string>&)>;

    struct Entry {
        std::string name;
        std::string path;
        std::size_t level = 0;            // 1 directly inside the root
        std::optional<FileStatus> status; // absent when it cannot be read
    };

    // Asked on other threads whether the walk will enter a folder, so that it can be listed before it is.
    // Whatever it answers, the entries come in the same order, and only `enter` descends.
    using WillEnter = std::function<bool(const Entry&)>;

    // Empty when the root cannot be listed, for lack of descriptors too, or is reached through a link.
    FolderWalk(const Path& root, Hidden hidden, OnFailure onFailure,
               FileStatuses statuses = FileStatuses::read, WillEnter listAhead = {}, Admit admit = {});
    FolderWalk(const FolderWalk&) = delete;
    ~FolderWalk();

    explicit operator bool() const { return !open_.empty(); }

    // Valid until the next call; null at the end. What a thread listing ahead met is thrown here.
    const Entry* next();
    // Descends into the folder that `next` has just returned. No folder is entered otherwise, nor one on
    // another volume: that one counts as a folder that could not be read. So does one that lacks descriptors
    // even once the walk has let go of all it held ahead, and listed it once more: the walk never waits for
    // descriptors.
    void enter();

private:
    struct Listing;
    struct Ahead;

    void pass();

    std::unique_ptr<Ahead> ahead_;
    OnFailure onFailure_;
    std::vector<std::shared_ptr<Listing>> open_;
    std::shared_ptr<Listing> returned_; // listed ahead for the entry just returned, until it is entered
    Entry entry_;
};

} // namespace nelm
