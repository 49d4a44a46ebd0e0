// Sizes, and arithmetic on them that saturates: sparse files can overflow 64 bits.
#pragma once

#include <cstdint>
#include <limits>

namespace nelm {

using Bytes = std::int64_t;

constexpr Bytes saturatingSum(Bytes a, Bytes b) {
    Bytes sum = 0;
    return __builtin_add_overflow(a, b, &sum) ? std::numeric_limits<Bytes>::max() : sum;
}

constexpr Bytes saturatingProduct(Bytes a, Bytes b) {
    Bytes product = 0;
    return __builtin_mul_overflow(a, b, &product) ? std::numeric_limits<Bytes>::max() : product;
}

// The sum of the records' `bytes`.
template <typename Records>
Bytes totalBytes(const Records& records) {
    Bytes total = 0;
    for (const auto& record : records)
        total = saturatingSum(total, record.bytes);
    return total;
}

} // namespace nelm
