/*
 * Draws the cleanup section: a header that depends on whether a guided review is on, then the
 * status and the file list common to both cases. The ordinary header adds the folder scan and the
 * cache controls. A cache scan starts from the known applications, which become menu options; the
 * menu stores an application's id in the state, and that id is turned back into a bundle
 * identifier when the scan is requested.
 */
#include "Views/LiveViews/LiveCleanup.h"

#include "DesignSystem/DesignSystem.h"
#include "Views/LiveViews/LiveFileList.h"
#include "Views/LiveViews/LiveStatus.h"

namespace nelm {
namespace {

// Leaves out applications without a bundle identifier, which chooseCache() needs to name the
// owner, and those that are not selectable. An empty result makes cacheChoice() point to the
// applications section instead.
Options<QUuid> cacheOwners(const LiveSession& live) {
    Options<QUuid> owners;
    for (const RealItem& application : live.knownApps())
        if (application.bundleID && application.selectable())
            owners.push_back({Display::oneLine(application.name()), application.id});
    return owners;
}

// Looks the stored id up again in the current inventory. If the application is no longer there, or
// has no identifier, no panel opens.
void chooseCache(LiveSectionState& state) {
    const auto& applications = state.env.live.knownApps();
    // Compares the id member of each application through the projection, and gives end() when none
    // matches, which must be tested before the element is used.
    const auto chosen = std::ranges::find(applications, state.cacheAppID.value(), &RealItem::id);
    // A copy, since the inventory can be forgotten while the panel is open.
    if (const auto owner = chosen != applications.end() ? chosen->bundleID : std::nullopt)
        state.choose(AnalysisKind::caches, owner);
}

// Takes the options by value because it adds an entry of its own.
View cacheChoice(LiveSectionState& state, Options<QUuid> owners) {
    if (owners.empty())
        return Group({
            Text(tr("Analitza Aplicacions per identificar de quina app és cada memòria cau."),
                 Font(12), Palette::secondary),
            QuietButton(tr("Ves a Aplicacions"),
                        [&state] { state.env.navigation.setSelection(Section::applications); }),
        });
    // The placeholder carries a null id, which the button's condition below recognises as no
    // choice. It goes in after the test for emptiness, which could otherwise never succeed. Two
    // applications give a menu of three entries.
    owners.insert(owners.begin(), {tr("Tria una aplicació"), QUuid()});
    return Group({
        MenuPicker<QUuid>(tr("Aplicació"), state.cacheAppID, std::move(owners)),
        QuietButton(tr("Autoritza la seva carpeta de cau…"), [&state] { chooseCache(state); })
            .disabled([&state] { return state.cacheAppID.value().isNull() || state.env.live.isBusy(); }),
    });
}

// The owners are computed inside the closure, so the choice is made from the applications known at
// that moment.
View cacheControls(LiveSectionState& state) {
    return Column(12, {
        SectionTitle(tr("Memòries cau per aplicació")),
        With([&state] { return cacheOwners(state.env.live); },
             [&state](const Options<QUuid>& owners) { return cacheChoice(state, owners); }),
        InfoNote(tr("Només es revisa Library/Caches de l’app escollida. Les cau modificades els darrers 30 "
                    "dies es conserven. Les antigues poden contenir recursos fora de línia: revisa-les i "
                    "tanca l’app abans de confirmar."), "info.circle"),
    }).padding(0, 8);
}

// Has no scan controls, unlike the ordinary header: the user works on the files already listed.
View guidedHeader() {
    return PageHeader(tr("03 / TU DECIDEIXES"), tr("Tria què vols retirar."),
                      tr("Aquests són els fitxers actuals de la carpeta. Selecciona només els que no "
                         "necessitis i prem Revisa la selecció. Encara no es mourà res."));
}

// The closures refer to the session itself, which outlives the windows. Scanning again is offered
// only once there is a snapshot to repeat.
View ordinaryHeader(LiveSectionState& state) {
    LiveSession& live = state.env.live;
    return Group({
        PageHeader(tr("02 / REVISIÓ REAL"), tr("Revisa abans de retirar."),
                   tr("L’anàlisi llegeix metadades de la carpeta autoritzada. Els fitxers es conserven fins "
                      "que confirmis una acció.")),
        Row({
            PrimaryButton(tr("Tria una carpeta"), [&state] { state.choose(AnalysisKind::folder); }),
            When([&live] { return live.snapshot() != nullptr; },
                 QuietButton(tr("Torna a analitzar"), [&live] { live.rescan(); })),
        }).disabled([&live] { return live.isBusy(); }),
        InfoNote(tr("Tots els candidats requereixen revisió. No s’ha declarat cap categoria automàtica de "
                    "baix risc: els fitxers grans, antics, temporals o de cau poden ser necessaris."),
                 "info.circle"),
        cacheControls(state),
    });
}

} // namespace

// Both headers are built on each call, and the condition picks which of them is shown.
View LiveCleanup(LiveSectionState& state) {
    return Column(22, {
        When([&state] { return state.env.navigation.guidedReview(); }, guidedHeader(), ordinaryHeader(state)),
        LiveStatus(state.env.live),
        LiveFileList(state),
    });
}

} // namespace nelm
