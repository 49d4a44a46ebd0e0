// Applies a value now and whenever it changes, for as long as its owner lives.
#pragma once

#include "DesignSystem/Binding/Tracker.h"
#include "DesignSystem/Binding/Update.h"
#include "DesignSystem/Binding/Value.h"

#include <optional>

namespace nelm {

template <std::equality_comparable T>
class Observer : public Update {
public:
    Observer(QObject* owner, Value<T> value, std::function<void(const T&)> apply)
        : Update(owner, Phase::content, [this] { refresh(); }), value_(std::move(value)),
          apply_(std::move(apply)) {
        refresh();
    }

private:
    void refresh() {
        std::optional<T> next;
        tracker_.track([&] { next = value_(); });
        if (next == applied_)
            return;
        applied_ = std::move(next);
        apply_(*applied_);
    }

    Value<T> value_;
    std::function<void(const T&)> apply_;
    std::optional<T> applied_;
    Tracker tracker_{[this] { schedule(); }};
};

// Only what `value` reads is watched; what `apply` reads is not.
template <typename T>
void observe(QObject* owner, const Value<T>& value,
             std::type_identity_t<std::function<void(const T&)>> apply) {
    if (value.isConstant())
        apply(value());
    else
        new Observer<T>(owner, value, std::move(apply));
}

} // namespace nelm
