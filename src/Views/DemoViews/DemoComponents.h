// What several demonstration screens have in common.
#pragma once

#include "DesignSystem/DesignSystem.h"
#include "Views/Environment.h"

namespace nelm {

// Starts the simulated scan with the preferences as they are now.
inline void startScan(const Environment& env) {
    env.session.start(env.preferences.preselectLowRisk(), env.preferences.excludedCategories());
}

// The last row of a sheet.
inline View ClosingRow(const QString& title, Action dismiss) {
    return Row({Spacer(), PrimaryButton(title, std::move(dismiss))});
}

// `row(record)` for each record, with a divider between one and the next.
template <typename Record, typename Content>
View DividedRows(const std::vector<Record>& records, Content row) {
    Views views;
    for (const Record& record : records) {
        if (!views.empty())
            views.push_back(Divider());
        views.push_back(row(record));
    }
    return Group(views);
}

// A button that is off, and half faded, until it has something to act on.
inline View AvailableWhen(const Value<bool>& available, const View& button) {
    return button.disabled([=] { return !available(); }).opacity([=] { return available() ? 1 : 0.5; });
}

inline QString contents(const Candidate& candidate) {
    return tr("%1 fitxers · %2").arg(candidate.fileCount).arg(candidate.category);
}

} // namespace nelm
