// A value computed from observable state: on demand, and once per change of what it read.
#pragma once

#include "DesignSystem/Binding/Tracker.h"

namespace nelm {

template <typename T>
class Derived {
public:
    explicit Derived(std::function<T()> compute) : compute_(std::move(compute)) {}

    // The reference holds until the next call after a change.
    const T& operator()() const {
        if (std::exchange(stale_, false))
            tracker_.track([this] { value_ = compute_(); });
        tracker_.passOn();
        return value_;
    }

private:
    std::function<T()> compute_;
    mutable T value_{};
    mutable bool stale_ = true;
    mutable Tracker tracker_{[this] { stale_ = true; }};
};

} // namespace nelm
