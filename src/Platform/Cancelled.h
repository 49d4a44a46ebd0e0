// The exception that ends work whose stop was requested.
#pragma once

#include <exception>
#include <stop_token>

namespace nelm {

struct Cancelled : std::exception {
    const char* what() const noexcept override { return "cancelled"; }
};

inline void throwIfCancelled(const std::stop_token& stop) {
    if (stop.stop_requested())
        throw Cancelled();
}

} // namespace nelm
