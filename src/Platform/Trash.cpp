#include "Platform/Trash.h"

#include "Platform/Files.h"
#include "Platform/StoredFile.h"
#include "Platform/UserFolders.h"
#include "Platform/Volumes.h"

#include <QDateTime>
#include <QScopeGuard>
#include <QUuid>

#include <climits>
#include <cstdio>

#include <fcntl.h>

namespace nelm::Trash {
namespace {

constexpr std::string_view infoSuffix = ".trashinfo";
constexpr int numberedAttempts = 100;
constexpr int maximumAttempts = 110;

// Held open, so that a folder swapped for a link after its check cannot redirect the move.
struct Folder {
    Path url;
    Descriptor handle;
};

struct Item {
    Folder parent;
    std::string name;
    Path recordedPath; // where the info file says it came from
    std::function<void()> lastCheck;
};

Folder openFolder(const Path& url) {
    Descriptor handle = Files::openFolder(url);
    if (!handle)
        throwSystemError("open");
    return {url, std::move(handle)};
}

// Created when missing; absent when it is a link or somebody else's.
std::optional<Folder> ownFolder(const Folder& parent, const std::string& name) {
    ::mkdirat(parent.handle.get(), name.c_str(), 0700);
    Descriptor handle = Files::openFolder(parent.handle, name);
    const auto status = Files::status(handle);
    if (!status || status->owner != Files::currentUser())
        return std::nullopt;
    return Folder{parent.url / name, std::move(handle)};
}

Folder required(std::optional<Folder> folder) {
    if (!folder)
        throw std::system_error(std::make_error_code(std::errc::permission_denied), "no usable Trash");
    return std::move(*folder);
}

// Absent when it lies, or would be created, on another device.
std::optional<Folder> homeTrash(const Folder& near) {
    const Path url = std::filesystem::weakly_canonical(homeFolder());
    Path existing = url;
    while (existing.has_relative_path() && !Files::status(existing))
        existing = existing.parent_path();
    const auto here = Files::status(near.handle);
    const auto there = Files::status(existing);
    if (!here || !there || here->device != there->device)
        return std::nullopt;
    StoredFile::createFolders(url);
    return openFolder(url);
}

Folder volumeTrash(const Path& root) {
    const Folder top = openFolder(root);
    const std::string user = std::to_string(Files::currentUser());
    // Without the sticky bit, any user could replace another's folder in the shared one.
    const Folder shared{root / ".Trash", Files::openFolder(top.handle, ".Trash")};
    if (const auto status = Files::status(shared.handle); status && (status->mode & S_ISVTX) != 0)
        if (auto own = ownFolder(shared, user))
            return std::move(*own);
    return required(ownFolder(top, ".Trash-" + user));
}

// The item's own name first, then with a mark before the extension; always with room for the info suffix.
std::string candidateName(const std::string& name, int attempt) {
    constexpr std::size_t longestExtension = 16;
    std::string ending = Path(name).extension();
    if (ending.size() > longestExtension)
        ending.clear();
    const std::size_t stemLength = name.size() - ending.size();
    if (attempt > numberedAttempts)
        ending.insert(0, " " + QUuid::createUuid().toByteArray(QUuid::Id128).toStdString());
    else if (attempt > 1)
        ending.insert(0, " " + std::to_string(attempt));

    std::size_t kept = std::min(stemLength, NAME_MAX - infoSuffix.size() - ending.size());
    const auto continuesCharacter = [](unsigned char byte) { return (byte & 0xC0) == 0x80; };
    while (kept > 1 && kept < stemLength && continuesCharacter(name[kept]))
        --kept;
    return name.substr(0, kept) + ending;
}

QByteArray infoText(const Path& original) {
    return "[Trash Info]\nPath=" + QByteArray(original.c_str()).toPercentEncoding("/") +
           "\nDeletionDate=" + QDateTime::currentDateTime().toString(Qt::ISODate).toLatin1() + "\n";
}

// False when the name is taken.
bool renameInto(const Folder& files, const std::string& name, const Item& item) {
    const auto rename = [&](unsigned options) {
        if (item.lastCheck)
            item.lastCheck();
        return ::renameat2(item.parent.handle.get(), item.name.c_str(), files.handle.get(), name.c_str(),
                           options) == 0;
    };
    if (rename(RENAME_NOREPLACE))
        return true;
    if (errno == EEXIST)
        return false;
    // Some FUSE drivers (NTFS, exFAT) lack the option. There the info file is what reserves a free name.
    if (errno == EINVAL) {
        if (Files::status(files.handle, name))
            return false;
        if (errno == ENOENT && rename(0))
            return true;
    }
    throwSystemError("rename");
}

// False when the name is taken.
bool moveAs(const std::string& name, const Item& item, const Folder& files, const Folder& info) {
    const std::string infoName = name + std::string(infoSuffix);
    const Descriptor output(
        ::openat(info.handle.get(), infoName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!output && errno == EEXIST)
        return false;
    if (!output)
        throwSystemError("open");
    auto removeInfo = qScopeGuard([&] { ::unlinkat(info.handle.get(), infoName.c_str(), 0); });

    // On the disk before the item moves: without it, nothing says where the item belongs.
    writeAll(output, infoText(item.recordedPath));
    if (::fsync(output.get()) != 0)
        throwSystemError("fsync");
    if (!renameInto(files, name, item))
        return false;
    removeInfo.dismiss();
    return true;
}

Path moveInto(const Folder& trash, const Item& item) {
    const Folder files = required(ownFolder(trash, "files"));
    const Folder info = required(ownFolder(trash, "info"));
    for (int attempt = 1; attempt <= maximumAttempts; ++attempt)
        if (const std::string name = candidateName(item.name, attempt); moveAs(name, item, files, info))
            return files.url / name;
    throw std::system_error(std::make_error_code(std::errc::file_exists), "no free name in the Trash");
}

} // namespace

Path homeFolder() {
    return UserFolders::data() / "Trash";
}

Path move(const Path& url, const std::function<void()>& lastCheck) {
    if (!Files::isStandard(url) || !url.has_filename())
        throw std::system_error(std::make_error_code(std::errc::invalid_argument), "not a standard path");
    Item item{openFolder(url.parent_path()), url.filename(), url, lastCheck};
    if (const auto trash = homeTrash(item.parent)) {
        try {
            return moveInto(*trash, item);
        } catch (const std::system_error& error) {
            // A second mount of the home device is another volume as far as a rename goes.
            if (error.code() != std::errc::cross_device_link)
                throw;
        }
    }
    const Path root = Volumes::holding(item.parent.url).root;
    // Relative, so that it still holds when the volume is next mounted elsewhere.
    item.recordedPath = url.lexically_relative(root);
    return moveInto(volumeTrash(root), item);
}

} // namespace nelm::Trash
