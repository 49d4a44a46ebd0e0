// A list that is read one item at a time, as a desktop's lists are.
#pragma once

#include "DesignSystem/Layout/View.h"

namespace nelm {

// Its items are the `ListItem`s inside `content`. Tab reaches the list once, at its current item; the arrow
// keys, PageUp, PageDown, Home and End go to another, which is brought into view and named by its texts.
View ListBox(View content);
View ListItem(View content);

} // namespace nelm
