#include "Platform/StoredFile.h"

#include "Platform/Descriptor.h"
#include "Platform/Files.h"

#include <QScopeGuard>
#include <QUuid>

#include <array>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>

namespace nelm::StoredFile {
namespace {

std::string uniqueSuffix() {
    return QUuid::createUuid().toByteArray(QUuid::Id128).toStdString();
}

} // namespace

std::optional<QByteArray> read(const Path& file, qsizetype maximumBytes) {
    // Non-blocking, so that a FIFO under the file's name cannot hang the open.
    const Descriptor input(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (!input || ::fstat(input.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_size > maximumBytes)
        return std::nullopt;

    // Read to the end rather than to the stated size, which is 0 for the kernel's own files.
    QByteArray content;
    std::array<char, 16'384> buffer;
    while (content.size() <= maximumBytes) {
        const ssize_t count = ::read(input.get(), buffer.data(), buffer.size());
        if (count == 0)
            return content;
        if (count > 0)
            content.append(buffer.data(), count);
        else if (errno != EINTR)
            break;
    }
    return std::nullopt;
}

void write(const Path& file, QByteArrayView content, Access access) {
    const Path folder = file.parent_path();
    const Path temporary = folder / (".nelm-" + uniqueSuffix());
    const auto former = Files::status(file);
    const bool keepsMode = access == Access::standard && former && former->isRegularFile();
    const mode_t newMode = access == Access::ownerOnly ? 0600 : 0666;
    const mode_t mode = keepsMode ? former->mode & ACCESSPERMS : newMode;
    const Descriptor output(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (!output)
        throwSystemError("open");
    auto removeTemporary = qScopeGuard([&] { ::unlink(temporary.c_str()); });
    // Gives back what the umask took. A file system without modes may refuse, which does no harm.
    if (keepsMode)
        ::fchmod(output.get(), mode);

    writeAll(output, content);
    if (::fsync(output.get()) != 0)
        throwSystemError("fsync");
    if (::rename(temporary.c_str(), file.c_str()) != 0)
        throwSystemError("rename");
    removeTemporary.dismiss();

    // The new content is in place whatever this answers; it only makes the rename survive a power cut.
    if (const Descriptor parent(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); parent)
        ::fsync(parent.get());
}

void createFolders(const Path& folder) {
    std::error_code ignored;
    if (std::filesystem::is_directory(folder, ignored))
        return;
    if (folder.has_relative_path())
        createFolders(folder.parent_path());
    if (::mkdir(folder.c_str(), 0700) != 0 &&
        (errno != EEXIST || !std::filesystem::is_directory(folder, ignored)))
        throwSystemError("mkdir");
}

void setAside(const Path& file) {
    const std::string aside = file.native() + ".damaged-" + uniqueSuffix();
    if (::rename(file.c_str(), aside.c_str()) != 0 && errno != ENOENT)
        throwSystemError("rename");
}

} // namespace nelm::StoredFile
