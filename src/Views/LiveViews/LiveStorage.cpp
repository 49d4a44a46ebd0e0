/*
 * Lets the user explore one scan as a mosaic, either the session's folder analysis or an area of
 * the Mac report. The picker writes selectedArea, shownSnapshot() resolves it to a snapshot, and
 * explorer() draws that. The tree is kept in LiveSectionState, so leaving the section and coming
 * back doesn't build it again.
 */
#include "Views/LiveViews/LiveStorage.h"

#include "DesignSystem/DesignSystem.h"
#include "Services/AdvancedAnalysis/RealStorage.h"
#include "Views/InspectionViews/LiveStorageExplorer.h"
#include "Views/LiveViews/LiveStatus.h"

namespace nelm {
namespace {

using Areas = std::vector<SharedSnapshot>;

// No report counts as no areas, which spares the callers a null check.
Areas reportAreas(const Workbench& work) {
    return work.report() ? work.report()->snapshots : Areas();
}

// The chosen area, else the folder analysis, else the first area.
SharedSnapshot shownSnapshot(const LiveSectionState& state) {
    const Areas areas = reportAreas(state.env.work);
    // An id that matches no area, as when a new report has replaced the old one, falls through to
    // the defaults below.
    const auto chosen = std::ranges::find(areas, state.selectedArea.value(), &AnalysisSnapshot::id);
    if (chosen != areas.end())
        return *chosen;
    // The condition groups as (snapshot || no areas). The session's snapshot is therefore
    // returned, even if null, when there are no areas to fall back on, and front() is never called
    // on an empty list.
    return state.env.live.snapshot() || areas.empty() ? state.env.live.snapshot() : areas.front();
}

// The null id of the first option stands for the folder analysis. An area is named by the last
// part of its root, so "/Applications" gives "Applications", while "/" has no last part and is
// shown whole.
View areaPicker(LiveSectionState& state, const Areas& areas) {
    Options<QUuid> options{{tr("Anàlisi de carpeta actual"), QUuid()}};
    for (const SharedSnapshot& area : areas)
        options.push_back({Display::oneLine(area->root.has_filename() ? area->root.filename() : area->root),
                           area->id});
    return When(!areas.empty(), MenuPicker<QUuid>(tr("Àrea de l’informe"), state.selectedArea, options));
}

View explorer(LiveSectionState& state, const SharedSnapshot& snapshot) {
    if (!snapshot)
        return EmptyState(tr("Encara no hi ha dades"), "square.split.2x2",
                          tr("Analitza el Mac o tria una carpeta per dibuixar el mosaic real."));
    // Compares ids so that the tree is rebuilt only for another snapshot. exploredID and
    // exploredTree must change together, or the mosaic would show another scan's data.
    if (snapshot->id != state.exploredID) {
        // Duplicates found belong to the snapshot explored before. On the first visit there is
        // none, so results already held by the Workbench are kept.
        if (!state.exploredID.isNull())
            state.env.work.clearDuplicates();
        state.exploredID = snapshot->id;
        state.exploredTree = std::make_shared<const StorageNode>(RealStorage::tree(*snapshot));
    }
    return LiveStorageExplorer(state.env, snapshot, state.exploredTree);
}

} // namespace

// Areas and snapshot are watched separately: a new choice in the picker changes the explorer
// without building the picker anew.
View LiveStorage(LiveSectionState& state) {
    const Environment& env = state.env;
    return Column(22, {
        PageHeader(tr("03 / ESPAI REAL"), tr("Una altra mirada al teu espai."),
                   tr("Mosaic, fitxers grans, antiguitat i còpies verificades per contingut.")),
        Row({
            PrimaryButton(tr("Analitza una carpeta…"), [&state] { state.choose(AnalysisKind::folder); })
                .disabled([=] { return env.isBusy(); }),
            QuietButton(tr("Ves a l’informe del Mac"), [=] { env.navigation.setSelection(Section::home); }),
        }),
        LiveStatus(env.live),
        With([=] { return reportAreas(env.work); },
             [&state](const Areas& areas) { return areaPicker(state, areas); }),
        With([&state] { return shownSnapshot(state); },
             [&state](const SharedSnapshot& snapshot) { return explorer(state, snapshot); }),
    });
}

} // namespace nelm
