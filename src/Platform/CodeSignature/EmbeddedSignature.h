// Verifies the signatures that an executable carries, one for each architecture.
#pragma once

#include "Platform/CodeSignature/FileRange.h"

#include <QList>

namespace nelm::CodeSignature::EmbeddedSignature {

// The contents of the files that the signature of a bundle's main executable must seal.
struct BundleFiles {
    QByteArray info;
    QByteArray resourceSeal;
};

struct Identity {
    QByteArray certificate; // its fingerprint; empty for an ad hoc signature
    QByteArray team;        // empty unless the certificate confirms it
    // For each architecture, the shortened digest of the directory that was checked.
    QList<QByteArray> directories;

    bool operator==(const Identity&) const = default;
};

// Throws Unverified unless every architecture passes and all have the same signer.
Identity verify(const FileRange& executable, const std::optional<BundleFiles>& bundle,
                const std::stop_token& stop);

} // namespace nelm::CodeSignature::EmbeddedSignature
