// Walks a tree depth first by descriptor, so that no link can lead it elsewhere; one status read per entry.
#pragma once

#include "Platform/Descriptor.h"
#include "Platform/FileStatus.h"
#include "Platform/Files.h"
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
    // A deferred file status is left for a StatusQueue to read. A walk that defers records and checks
    // nothing, so it takes statuses as the kernel knows them: a volume mounted below the root then can't
    // hold it up when its server no longer answers.
    enum class FileStatuses { read, defer };
    // Told the name of a folder that could not be read, or not to its end. The walk goes on.
    using OnFailure = std::function<void(const std::string&)>;
    // Asked before the walk enters a folder, given its path, a handle to it and every name in it; false
    // keeps the walk out.
    using Admit = std::function<bool(const std::string&, const Descriptor&, const std::vector<std::string>&)>;

    struct Entry {
        std::string name;
        std::string path;
        std::size_t level = 0;                        // 1 directly inside the root
        std::optional<FileStatus> status;             // absent when it cannot be read
        std::shared_ptr<const Descriptor> deferredIn; // the file's folder, if its status was deferred
    };

    // Empty when the root cannot be listed or is reached through a link.
    FolderWalk(const Path& root, Hidden hidden, OnFailure onFailure,
               FileStatuses statuses = FileStatuses::read, Admit admit = {});

    explicit operator bool() const { return !open_.empty(); }

    // Valid until the next call; null at the end.
    const Entry* next();
    // Descends into the folder that `next` has just returned. No folder is entered otherwise.
    void enter();

private:
    // Listed whole when it is opened, so that what it holds decides whether the walk goes in.
    struct OpenFolder {
        std::string path;
        std::shared_ptr<const Descriptor> handle;
        Files::Listing listing;
        std::size_t handedOn = 0;
    };

    static std::optional<OpenFolder> open(Descriptor handle, const std::string& path);

    Hidden hidden_;
    OnFailure onFailure_;
    FileStatuses statuses_;
    Admit admit_;
    std::vector<OpenFolder> open_;
    Entry entry_;
};

} // namespace nelm
