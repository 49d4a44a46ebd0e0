/*
 * Reads and digests a stretch of one open file, with offsets counted from the start of the
 * stretch. Slices share the file and can only narrow, since the bounds are checked against the
 * current size before start_ is added.
 */
#include "Platform/CodeSignature/FileRange.h"

#include "Platform/Cancelled.h"
#include "Platform/CodeSignature/Fields.h"
#include "Platform/Files.h"

namespace nelm::CodeSignature {
namespace {

constexpr quint64 chunkBytes = 1 << 20;

} // namespace

FileRange::FileRange(const Path& url)
    : file_(std::make_shared<FileReader>(Files::openFolder(url.parent_path()), url.filename())) {
    // The size is taken once, here; if the file shrinks later, read fails.
    const auto status = file_->status();
    require(status && status->isRegularFile(), "not a readable file");
    size_ = status->size;
}

FileRange FileRange::sliced(quint64 offset, quint64 size) const {
    Fields::requireWithin(size_, offset, size);
    FileRange part = *this;
    // Offsets add up: a slice at 100 of a slice at 4096 starts at 4196.
    part.start_ += offset;
    part.size_ = size;
    return part;
}

QByteArray FileRange::readAll(quint64 maximumBytes) const {
    require(size_ <= maximumBytes, "too large");
    return read(0, size_);
}

QByteArray FileRange::read(quint64 offset, quint64 size) const {
    Fields::requireWithin(size_, offset, size);
    QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
    require(file_->readAt(start_ + offset, {bytes.data(), size}) == size, "file shrank");
    return bytes;
}

QByteArray FileRange::digest(Digest::Algorithm algorithm, const std::stop_token& stop) const {
    Digest digest(algorithm);
    // A range of 2.5 MiB takes three reads, the last of half a chunk; an empty one takes none.
    for (quint64 offset = 0; offset < size_; offset += chunkBytes) {
        throwIfCancelled(stop);
        digest.add(read(offset, std::min(chunkBytes, size_ - offset)));
    }
    return digest.finish();
}

} // namespace nelm::CodeSignature
