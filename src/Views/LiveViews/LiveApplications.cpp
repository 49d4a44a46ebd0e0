/*
 * Lays out the applications section on top of a state object that it does not own and that has to
 * outlive the view. The buttons ask that state for an inventory scan or a search for remnants, and
 * the results come back through the state and the live session. The file list appears only when
 * the session's current snapshot is an inventory, since the same session also holds scans of other
 * kinds.
 */
#include "Views/LiveViews/LiveApplications.h"

#include "DesignSystem/DesignSystem.h"
#include "Views/InspectionViews/ItemControls.h"
#include "Views/LiveViews/LiveFileList.h"
#include "Views/LiveViews/LiveStatus.h"

namespace nelm {
namespace {

// With 240 remnants, the first 100 are listed.
constexpr std::size_t maximumRemnantRows = 100;

View remnantRow(const RelatedComponent& remnant) {
    return Column(5, {
        Text(Display::oneLine(remnant.url.filename())),
        Text(remnant.note, Font::caption),
        RevealButton(tr("Mostra al Finder"), remnant.url),
    }).padding(0, 6).accessibilityItem(Display::oneLine(remnant.url.filename()));
}

// The whole group is hidden while there is nothing to list. Its closures read the remnants again
// on each evaluation, through a reference to the state.
View remnantList(const LiveSectionState& state) {
    const auto listed = [&state] { return firstOf(state.remnants.value(), maximumRemnantRows); };
    return When([listed] { return !listed().empty(); },
                DisclosureGroup(tr("Possibles restes: revisió informativa"),
                                LazyList(0, listed, remnantRow)));
}

} // namespace

View LiveApplications(LiveSectionState& state) {
    const Environment& env = state.env;
    // Copies the Environment, whose members are references, so it still sees the session's current
    // snapshot. The null test has to come first, and a folder or cache scan counts as no
    // inventory.
    const auto hasInventory = [=] {
        return env.live.snapshot() && env.live.snapshot()->kind == AnalysisKind::applications;
    };
    // The busy condition on the row covers both buttons. The search for remnants also needs at
    // least one known application.
    return Column(22, {
        PageHeader(tr("04 / APLICACIONS REALS"), tr("Les teves eines, en ordre."),
                   tr("Autoritza la carpeta Aplicacions per llegir els paquets instal·lats i revisar-ne la "
                      "mida.")),
        Row({
            PrimaryButton(tr("Analitza Aplicacions…"),
                          [&state] { state.choose(AnalysisKind::applications); }),
            QuietButton(tr("Busca possibles restes…"), [&state] { state.findRemnants(); })
                .disabled([=] { return env.live.knownApps().empty(); }),
        }).disabled([=] { return env.isBusy(); }),
        MessageNote(state.remnantsMessage),
        remnantList(state),
        SegmentedPicker<ItemOrder>(tr("Ordena les aplicacions"), state.appSort, optionsOf<ItemOrder>()),
        InfoNote(tr("La desinstal·lació envia només el paquet de l’app a la Paperera. Documents, "
                    "preferències, llicències i recursos compartits es conserven. Les apps d’Apple o obertes "
                    "queden protegides. Si macOS denega l’operació, nelm s’atura."), "info.circle"),
        LiveStatus(env.live),
        When(hasInventory,
             LiveFileList(state),
             Text(tr("Encara no hi ha un inventari actual d’aplicacions.")).color(Palette::secondary)),
    });
}

} // namespace nelm
