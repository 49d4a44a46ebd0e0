// What the live sections share. It outlasts a change of section, but not a visit to the demonstration.
#pragma once

#include "DesignSystem/Binding/Derived.h"
#include "Models/RelatedComponent.h"
#include "Platform/BackgroundTask.h"
#include "ViewModels/LiveFilters.h"
#include "Views/Environment.h"

namespace nelm {

class LiveSectionState {
public:
    static constexpr std::size_t pageSize = 200;

    explicit LiveSectionState(const Environment& environment) : env(environment) {}

    // Asks for a folder and has the session analyse it, with the list's filters reset.
    void choose(AnalysisKind kind, const std::optional<QString>& owner = std::nullopt);

    // Asks for the user's Library and looks in it for caches of applications that aren't installed.
    void findRemnants();

    // The snapshot's items that pass the filters, in the order of the section shown.
    const ItemList& filtered() const { return filtered_(); }

    const Environment env;

    QProperty<QString> search;
    QProperty<int> minimum{0}; // megabytes
    QProperty<std::size_t> visibleCount{pageSize};
    QProperty<bool> showReview{false};
    QProperty<QUuid> cacheAppID;
    QProperty<SharedItem> appDetail;
    QProperty<ItemOrder> appSort{ItemOrder::size};
    QProperty<QUuid> selectedArea; // null for the current folder analysis
    QProperty<std::vector<RelatedComponent>> remnants;
    QProperty<std::optional<QString>> remnantsMessage;
    QProperty<HistoryFilter> historyFilter{HistoryFilter::all};
    QProperty<bool> confirmClearHistory{false};

    // The snapshot that the storage section showed last, and its tree, which is costly to build.
    QUuid exploredID;
    std::shared_ptr<const StorageNode> exploredTree;

private:
    ItemOrder order() const;

    // Apart, so that a keystroke doesn't sort again.
    Derived<ItemList> sorted_{[this] { return LiveFilters::sorted(env.live.snapshot(), order()); }};
    Derived<ItemList> filtered_{[this] { return LiveFilters::matching(sorted_(), search, minimum); }};
    BackgroundTask remnantSearch_;
};

} // namespace nelm
