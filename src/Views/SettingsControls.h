// What both settings windows are made of.
#pragma once

#include "DesignSystem/Layout/View.h"
#include "Settings/Preferences.h"

namespace nelm {

struct SettingsTab {
    QString title;
    QString symbol;
    View content;
};

// One button per tab, sharing the width. `padding` is their height above and below the symbol and title.
View TabBar(const std::vector<SettingsTab>& tabs, QProperty<int>& selection, int padding);
View SelectedTab(const std::vector<SettingsTab>& tabs, const QProperty<int>& selection);

// The appearance, the start section and the spacing.
View DisplayPreferences(Preferences& preferences);

} // namespace nelm
