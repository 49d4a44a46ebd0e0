// The items of a repeated view, with their type hidden from the widgets that show them.
#pragma once

#include "DesignSystem/Layout/View.h"

#include <numeric>

namespace nelm {

class Items {
public:
    virtual ~Items() = default;

    virtual std::size_t size() const = 0;
    virtual View view(std::size_t index) const = 0;
    // `other` comes from the same source.
    virtual bool equal(std::size_t index, const Items& other, std::size_t otherIndex) const = 0;
};

using SharedItems = std::shared_ptr<const Items>;

// `source` is a list, or a function of observable state that returns one.
template <typename Source, typename Content>
Value<SharedItems> itemsOf(Source source, Content content) {
    if constexpr (!std::invocable<Source>) {
        return itemsOf([source = std::move(source)] { return source; }, std::move(content));
    } else {
        using List = std::decay_t<std::invoke_result_t<Source>>;
        struct Typed : Items {
            Typed(List items, std::shared_ptr<const Content> builder)
                : list(std::move(items)), content(std::move(builder)) {}
            std::size_t size() const override { return list.size(); }
            View view(std::size_t index) const override { return (*content)(list[index]); }
            bool equal(std::size_t index, const Items& other, std::size_t otherIndex) const override {
                return list[index] == static_cast<const Typed&>(other).list[otherIndex];
            }

            List list;
            std::shared_ptr<const Content> content;
        };
        return [source = std::move(source), content = std::make_shared<const Content>(std::move(content))] {
            return std::make_shared<const Typed>(source(), content);
        };
    }
}

// Builds one item's view. The item lives as long as its element.
inline Element* buildItem(const SharedItems& items, std::size_t index, const Context& context) {
    Element* element = items->view(index).build(context);
    element->keep(items);
    return element;
}

template <typename T>
std::vector<T> firstOf(const std::vector<T>& list, std::size_t limit) {
    return {list.begin(), list.begin() + static_cast<std::ptrdiff_t>(std::min(limit, list.size()))};
}

// Items that are cheap to compare, for a list's first entries. The list must outlive them.
template <typename T>
std::vector<const T*> addressesOf(const std::vector<T>& list, std::size_t limit = SIZE_MAX) {
    std::vector<const T*> addresses(std::min(limit, list.size()));
    std::iota(addresses.begin(), addresses.end(), list.data());
    return addresses;
}

} // namespace nelm
