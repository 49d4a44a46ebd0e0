// A stretch of an open regular file, outside which nothing can be read.
#pragma once

#include "Platform/Digest.h"
#include "Platform/FileReader.h"

#include <memory>
#include <stop_token>

namespace nelm::CodeSignature {

class FileRange {
public:
    // The whole file. No component of the path may be a link.
    explicit FileRange(const Path& url);

    quint64 size() const { return size_; }
    FileRange sliced(quint64 offset, quint64 size) const;

    QByteArray readAll(quint64 maximumBytes) const;
    QByteArray read(quint64 offset, quint64 size) const;
    // Streams, so the range may be of any size.
    QByteArray digest(Digest::Algorithm algorithm, const std::stop_token& stop) const;

private:
    std::shared_ptr<const FileReader> file_;
    quint64 start_ = 0;
    quint64 size_ = 0;
};

} // namespace nelm::CodeSignature
