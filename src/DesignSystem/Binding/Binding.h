// What a control edits. The control shows only what it reads back, so a refused change doesn't show.
#pragma once

#include "DesignSystem/Binding/Value.h"

namespace nelm {

template <typename T>
struct Binding {
    Binding(Value<T> value, std::function<void(T)> assign) : get(std::move(value)), set(std::move(assign)) {}
    Binding(QProperty<T>& property)
        : get(property), set([&property](T value) { property = std::move(value); }) {}

    Value<T> get;
    std::function<void(T)> set;
};

// bound(preferences, &Preferences::appearance, &Preferences::setAppearance)
template <typename Object, typename Getter, typename Setter>
auto bound(Object& object, Getter getter, Setter setter) {
    using T = std::decay_t<std::invoke_result_t<Getter, Object&>>;
    return Binding<T>([&object, getter] { return (object.*getter)(); },
                      [&object, setter](T value) { (object.*setter)(std::move(value)); });
}

} // namespace nelm
