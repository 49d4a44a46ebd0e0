// A long list in a scroll view, of which only the rows in view exist as widgets.
#pragma once

#include "DesignSystem/Layout/Items.h"

namespace nelm {

View LazyRows(int spacing, Value<SharedItems> items);

// Like ForEach in a column. A row is built for one item and never reused for another.
template <typename Source, typename Content>
View LazyList(int spacing, Source source, Content content) {
    return LazyRows(spacing, itemsOf(std::move(source), std::move(content)));
}

} // namespace nelm
