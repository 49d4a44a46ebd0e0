// Finds the code and the signature of each architecture in a thin or universal 64-bit executable.
#pragma once

#include "Platform/CodeSignature/FileRange.h"

#include <vector>

namespace nelm::CodeSignature::MachO {

struct Architecture {
    FileRange code; // everything before the signature
    FileRange signature;
};

// Never empty. Throws Unverified when any architecture is unsigned or malformed.
std::vector<Architecture> architectures(const FileRange& file);

} // namespace nelm::CodeSignature::MachO
