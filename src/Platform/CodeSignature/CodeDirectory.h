// The part of a signature that lists the digests of the code's pages and of what goes with the code.
#pragma once

#include "Platform/CodeSignature/FileRange.h"

namespace nelm::CodeSignature {

class CodeDirectory {
public:
    // Seals and certificates' signatures name a directory by this much of its digest.
    static constexpr qsizetype shortDigestBytes = 20;

    // Keeps a view of `blob`.
    explicit CodeDirectory(QByteArrayView blob);

    // False for a directory whose digests are of a kind that isn't checked here.
    static bool isSupported(QByteArrayView blob);

    QByteArrayView blob() const { return blob_; }
    Digest::Algorithm algorithm() const { return algorithm_; }
    QByteArray digest() const { return Digest::of(blob_, algorithm_); }
    // Empty when it names none.
    QByteArray team() const;

    // Whether a special slot, counted from 1, holds the digest of `content`, or is unused when that is
    // absent.
    bool seals(quint64 slot, std::optional<QByteArrayView> content) const;
    void verifyPages(const FileRange& code, const std::stop_token& stop) const;

private:
    quint64 field(quint64 offset, quint64 sinceVersion = 0) const;
    quint64 codeBytes() const;

    QByteArrayView blob_;
    Digest::Algorithm algorithm_;
    quint64 digestBytes_;
};

} // namespace nelm::CodeSignature
