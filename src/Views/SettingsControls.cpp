/*
 * Builds the pieces a settings window is assembled from: a tab bar, the content of the chosen tab,
 * and a group of display preferences. TabBar writes the chosen index into `selection` and
 * SelectedTab reads it back, so both need the same tabs in the same order, and the property must
 * outlive both views.
 */
#include "Views/SettingsControls.h"

#include "DesignSystem/DesignSystem.h"

namespace nelm {

View TabBar(const std::vector<SettingsTab>& tabs, QProperty<int>& selection, int padding) {
    Views buttons;
    for (int index = 0; const SettingsTab& tab : tabs) {
        // Holds the property by reference and the index by value, so the colours and the
        // accessible state follow later changes while each button keeps its own number.
        const auto selected = [&selection, index] { return selection == index; };
        const View label = Column(7, Align::center, {
            Symbol(tab.symbol).font(Font(20)),
            Text(tab.title, Font(11)),
        }).fillWidth(Align::center).padding(0, padding)
            .color([=] { return selected() ? Palette::accent : Palette::secondary; })
            .background([=] { return selected() ? Palette::wash : Palette::clear; }, 4);
        buttons.push_back(PlainButton(label, [&selection, index] { selection = index; })
            .accessibilityRole(QAccessible::PageTab)
            .accessibilitySelected(selected));
        ++index;
    }
    return Row(7, buttons).accessibilityRole(QAccessible::PageTabList);
}

// The tabs are copied into the builder, which runs again on later selections, when the caller's
// vector may be gone. `selection` must stay between 0 and the number of tabs less one.
View SelectedTab(const std::vector<SettingsTab>& tabs, const QProperty<int>& selection) {
    return With([&selection] { return selection.value(); },
                [tabs](int index) { return tabs[index].content; });
}

View DisplayPreferences(Preferences& preferences) {
    return Group({
        SegmentedPicker(tr("Aparença"),
                        bound(preferences, &Preferences::appearance, &Preferences::setAppearance),
                        optionsOf<Appearance>()),
        MenuPicker(tr("En obrir nelm"),
                   bound(preferences, &Preferences::startSection, &Preferences::setStartSection),
                   optionsOf<Section>()),
        Toggle(tr("Espaiat compacte entre seccions"),
               bound(preferences, &Preferences::compactCards, &Preferences::setCompactCards)),
    });
}

} // namespace nelm
