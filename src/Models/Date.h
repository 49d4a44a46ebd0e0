// A point in time.
#pragma once

#include <chrono>

namespace nelm {

// Seconds as a double: a file's date can lie far outside what a count of nanoseconds holds.
using Seconds = std::chrono::duration<double>;
using Date = std::chrono::sys_time<Seconds>;

inline Date now() {
    return std::chrono::system_clock::now();
}

} // namespace nelm
