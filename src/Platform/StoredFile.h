// Reading and replacing small files whole. Failures are thrown as std::system_error.
#pragma once

#include "Platform/Path.h"

#include <QByteArray>

#include <optional>

namespace nelm::StoredFile {

enum class Access {
    ownerOnly,
    standard, // that of the file it replaces, else that of any new file
};

// The content of a regular file of at most `maximumBytes`; absent for anything else.
std::optional<QByteArray> read(const Path& file, qsizetype maximumBytes);

// Replaces the file in one step, once the new content is on the disk. A failure leaves it as it was.
void write(const Path& file, QByteArrayView content, Access access = Access::ownerOnly);

// Creates the folder and its missing parents, for their owner only.
void createFolders(const Path& folder);

// Gives a file that must not be written over an unused name beside its own. Does nothing without the file.
void setAside(const Path& file);

} // namespace nelm::StoredFile
