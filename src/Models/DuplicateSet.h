// Files with identical content.
#pragma once

#include "Models/RealItem.h"

#include <vector>

namespace nelm {

struct DuplicateSet {
    QString id; // the content's SHA-256, in lowercase hexadecimal
    std::vector<RealItem> items;

    // The space that keeping a single copy would free.
    Bytes redundantBytes() const {
        return items.empty() ? 0 : saturatingProduct(std::ssize(items) - 1, items.front().bytes);
    }
};

} // namespace nelm
