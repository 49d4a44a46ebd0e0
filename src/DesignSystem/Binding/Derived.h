// A value computed from observable state: on demand, and once per change of what it read.
#pragma once

#include "DesignSystem/Binding/Tracker.h"
#include "DesignSystem/Binding/Update.h"

namespace nelm {

template <typename T>
class Derived {
public:
    explicit Derived(std::function<T()> compute) : compute_(std::move(compute)) {}

    // After a change, the reference holds until the next call or the next paint.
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
    // Nobody may ever ask again, and a stale value can keep a whole report alive.
    mutable Update release_{nullptr, Update::Phase::layout, [this] {
                                if (stale_)
                                    value_ = T();
                            }};
    mutable Tracker tracker_{[this] {
        stale_ = true;
        release_.schedule();
    }};
};

} // namespace nelm
