/*
 * Carries out the two requests that begin with asking for a folder: analysing one, and searching
 * Library for leftover caches. Both do nothing if no folder is granted. An analysis is handed to
 * the session, whereas the search runs as a background task of this object and reports through
 * remnants and remnantsMessage.
 */
#include "Views/LiveViews/LiveSectionState.h"

#include "Models/Localized.h"
#include "Services/AdvancedAnalysis/RelatedInspector.h"
#include "Views/InspectionViews/ItemControls.h"

namespace nelm {
namespace {

// Suggests where the folder panel opens. For caches with the owner "abc" this is
// Library/Caches/abc under home; caches without an owner, and the other kinds, give an empty path.
Path startFolder(AnalysisKind kind, const std::optional<QString>& owner, const Path& home) {
    if (kind == AnalysisKind::applications)
        return "/Applications";
    if (kind == AnalysisKind::caches && owner)
        return home / "Library/Caches" / owner->toStdString();
    return {};
}

} // namespace

void LiveSectionState::choose(AnalysisKind kind, const std::optional<QString>& owner) {
    const auto url = env.panels.open({
        .prompt = tr("Analitza aquesta carpeta"),
        .message = tr("Autoritza només la carpeta que vols revisar. L’anàlisi no modifica fitxers; qualsevol "
                      "correcció requerirà una confirmació separada."),
        .startFolder = startFolder(kind, owner, env.live.home()),
    });
    // A cancelled panel leaves the filters and the current analysis as they were.
    if (!url)
        return;
    // Reset before the analysis starts, so that old filters or a grown page count don't carry over
    // to the new results.
    search = QString();
    minimum = 0;
    visibleCount = pageSize;
    env.live.analyze(*url, kind, owner, env.work.exclusions());
}

void LiveSectionState::findRemnants() {
    const SharedFolder library = askForLibrary(env,
        tr("Autoritza Library per cercar noms de carpetes de cau que no apareguin a l’inventari actual. No "
           "s’eliminarà res."));
    if (!library)
        return;
    // Applications without a bundle ID can't be matched to a cache folder by name and are left
    // out.
    std::set<QString> installed;
    for (const RealItem& application : env.live.knownApps())
        if (application.bundleID)
            installed.insert(*application.bundleID);

    remnantsMessage = tr("Consultant possibles restes…");
    // A search started before this one is dropped, so that what ends last can't replace it.
    remnantSearch_.start(
        [library, installed, home = env.live.home()](const std::stop_token& stop) {
            // Works only on captured copies, so the search doesn't read the session or this state
            // while they change.
            return RelatedInspector::remnants(library->url(), installed, stop, home);
        },
        [this](Outcome<std::vector<RelatedComponent>> outcome) {
            try {
                // get() throws if the search failed. The assignment is then skipped, so remnants
                // keeps its earlier value and only the message changes.
                remnants = outcome.get();
                remnantsMessage = tr("Revisió completada. L’absència a l’inventari no demostra que una "
                                     "carpeta sigui prescindible.");
            } catch (const std::exception&) {
                remnantsMessage = tr("No s’ha pogut consultar Library amb aquests permisos.");
            }
        });
}

// The chosen order applies to the applications section alone; elsewhere the largest items come
// first.
ItemOrder LiveSectionState::order() const {
    return env.navigation.selection() == Section::applications ? appSort.value() : ItemOrder::size;
}

} // namespace nelm
