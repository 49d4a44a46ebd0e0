// What a view shows: a constant, a property, or a function of observable state.
#pragma once

#include <QProperty>

#include <concepts>
#include <functional>

namespace nelm {

template <typename T>
class Value {
public:
    Value() = default;

    template <typename Constant>
    requires(std::convertible_to<Constant, T> && !std::invocable<Constant>) Value(Constant constant)
        : constant_(std::move(constant)) {}

    template <std::invocable Function>
    Value(Function function) : function_([function = std::move(function)] { return T(function()); }) {}

    Value(const QProperty<T>& property) : function_([&property] { return property.value(); }) {}

    bool isConstant() const { return !function_; }
    T operator()() const { return function_ ? function_() : constant_; }

private:
    T constant_{};
    std::function<T()> function_;
};

} // namespace nelm
