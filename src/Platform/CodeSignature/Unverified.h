// The exception that ends a signature check, whether the code is unsigned, malformed or altered.
#pragma once

#include <stdexcept>

namespace nelm::CodeSignature {

struct Unverified : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline void require(bool condition, const char* otherwise) {
    if (!condition)
        throw Unverified(otherwise);
}

} // namespace nelm::CodeSignature
