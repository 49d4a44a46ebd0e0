// A checkbox, and a group that opens and closes.
#pragma once

#include "DesignSystem/Binding/Binding.h"
#include "DesignSystem/Layout/View.h"

namespace nelm {

View Toggle(Value<QString> title, Binding<bool> isOn);
// The box alone; `label` is its accessible name. As a button does, it tells the item it acts on besides,
// which its label may name only in part.
View Checkbox(const QString& label, Binding<bool> isOn);

// Closed at first. Its content exists only while it is open.
View DisclosureGroup(const QString& title, View content);

} // namespace nelm
