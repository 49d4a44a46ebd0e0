// Compares a bundle's files with the list that was sealed when it was signed.
#pragma once

#include "Platform/Path.h"

#include <QByteArray>
#include <QString>

#include <stop_token>
#include <vector>

namespace nelm::CodeSignature::ResourceSeal {

// Code inside the bundle that has a signature of its own, and how the seal names it.
struct NestedCode {
    Path url;
    QByteArray directory; // the shortened digest of one of its code directories
    QString requirement;
};

// Throws Unverified when anything that the seal covers below `root` was changed, added or removed. The main
// executable is left out, and nested code is returned for the caller to verify.
std::vector<NestedCode> verify(const QByteArray& seal, const Path& root, const Path& executable,
                               const std::stop_token& stop);

} // namespace nelm::CodeSignature::ResourceSeal
