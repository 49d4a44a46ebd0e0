// Content that comes, goes and repeats with the state it reads.
#pragma once

#include "DesignSystem/Layout/Items.h"

namespace nelm {

View Repeated(Value<SharedItems> items);

// One view per item of a list, or of a function that returns one. An item that is still there, by ==,
// keeps its widgets. `content(item)` runs once and isn't observed; it may hold on to the item's reference.
template <typename Source, typename Content>
View ForEach(Source source, Content content) {
    return Repeated(itemsOf(std::move(source), std::move(content)));
}

// `content(value())`, built afresh whenever the value is another.
template <std::invocable Function, typename Content>
View With(Function value, Content content) {
    return ForEach([value = std::move(value)] { return std::array{value()}; }, std::move(content));
}

// `content(*value())`, while that optional or pointer holds something.
template <std::invocable Function, typename Content>
View WhenPresent(Function value, Content content) {
    return With(std::move(value), [content = std::move(content)](const auto& present) {
        return present ? View(content(*present)) : View();
    });
}

// Functions inside `content` are only ever called while the condition holds.
View When(Value<bool> condition, View content, View otherwise = {});

// A view with state of its own: makes a `State(arguments...)` each time it is shown, shows its `body()`
// and keeps it until the view goes. The arguments are copied.
template <typename State, typename... Arguments>
View Stateful(Arguments... arguments) {
    return View([=](const Context& context) {
        const auto state = std::make_shared<State>(arguments...);
        Element* element = state->body().build(context);
        element->keep(state);
        return element;
    });
}

// Content that depends on the size it was given, which is empty until the first layout. It fills the width.
View Measured(std::function<View(const QProperty<QSize>&)> content);

} // namespace nelm
