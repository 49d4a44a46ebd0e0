/*
 * Builds the screen for a finished scan: a summary of the snapshot, then filters, a selection bar
 * and a paged list of rows. The filter fields write to LiveSectionState, whose filtered() feeds
 * the list, while ticks and exclusions go straight to the LiveSession. The selection is thus
 * independent of what the filters show. The review button has the session prepare a plan and then
 * raises showReview, the flag to which LiveSectionView binds the review sheet.
 */
#include "Views/LiveViews/LiveFileList.h"

#include "DesignSystem/DesignSystem.h"
#include "Desktop/Workspace.h"
#include "Services/AdvancedAnalysis/RealStorage.h"
#include "Views/InspectionViews/ItemControls.h"

namespace nelm {
namespace {

// Reads plain values from one snapshot, so nothing in here updates by itself; LiveFileList passes
// in the snapshot to show. An incomplete scan gets a warning that its total doesn't stand for the
// whole disk, and the list of issues appears only if there are some.
View snapshotSummary(const AnalysisSnapshot& snapshot) {
    const QString totals = tr("%1 elements llegits · %2 lògics")
        .arg(snapshot.items.size()).arg(Display::bytes(snapshot.bytes()));
    return Column(10, {
        Text(Display::oneLine(snapshot.root), Font(12).monospaced()).selectable(),
        Text(totals, Font(17).medium()),
        Text(tr("Anàlisi: %1").arg(Display::date(snapshot.date)), Font(11), Palette::secondary),
        Text(tr("Com a mínim %1 elements omesos o protegits").arg(snapshot.skipped),
             Font(11), Palette::secondary),
        When(!snapshot.complete,
             InfoNote(tr("Cobertura parcial. Hi ha elements no llegits o s’ha arribat al límit de l’anàlisi. "
                         "El total no representa tot el disc."), "exclamationmark.triangle")),
        When(!snapshot.issues.isEmpty(), DisclosureGroup(tr("Incidències de lectura"), Column(6, {
            ForEach(snapshot.issues, [](const QString& issue) {
                return Text(Display::oneLine(issue), Font(11)).selectable();
            }),
        }))),
    });
}

// The picker's values are megabytes counted in thousands: "1 GB" is stored as 1000, and 0 lets
// every size through. The visible label is hidden from accessibility because the picker already
// carries the same text.
View filterRow(LiveSectionState& state) {
    const QString label = tr("Mida mínima");
    return Row(10, {
        TextField(tr("Cerca dins l’anàlisi"), state.search),
        Text(label).fixedSize().accessibilityHidden(),
        Picker<int>(PickerStyle::menuWithoutLabel, label, state.minimum,
                    {{tr("Totes les mides"), 0}, {tr("100 MB o més"), 100}, {tr("1 GB o més"), 1000}})
            .width(160),
    });
}

// The count comes from the session's whole selection, so it can exceed the number of ticked rows
// in view. Both buttons go dead while the session is busy or nothing is selected.
View selectionBar(LiveSectionState& state) {
    LiveSession& live = state.env.live;
    return Row({
        Text([&live] { return tr("%1 elements seleccionats").arg(live.selected().size()); }, Font(12)),
        Spacer(),
        Row({
            Button(tr("Desmarca-ho tot"), [&live] { live.clearSelection(); }),
            PrimaryButton(tr("Revisa la selecció"), [&live, &state] {
                // The plan has to be prepared before review() is read. If none results, showReview
                // stays false and no sheet opens.
                live.prepareReview();
                state.showReview = live.review() != nullptr;
            }),
        }).disabled([&live] { return live.isBusy() || live.selected().empty(); }),
    });
}

// The item's texts are fixed when the row is built; only excluded is evaluated later, so the note
// on exclusion can appear while the row stands. The details button stores the item in appDetail,
// to which LiveSectionView binds the inspection sheet. blockedReason is tested with the
// conditional operator because the arguments of When are evaluated before the call, which would
// dereference an absent reason.
View description(LiveSectionState& state, const SharedItem& item, const Value<bool>& excluded) {
    const QString kindAndDate =
        tr("%1 · %2 · Revisió manual").arg(RealStorage::category(*item), Display::date(item->modified));
    return Column(5, {
        When(item->isApplication,
             BorderlessButton(tr("Detalls i dades associades"), [&state, item] { state.appDetail = item; })),
        Text(Display::oneLine(item->relativePath()), Font(12).medium())
            .lineLimit(3, Qt::ElideMiddle).selectable(),
        Text(kindAndDate).color(Palette::secondary),
        item->blockedReason ? Text(*item->blockedReason).color(Palette::secondary) : View(),
        When(excluded, Text(tr("Exclòs d’aquesta anàlisi")).color(Palette::accent)),
    }).font(Font::caption);
}

// The closures hold their own copy of the shared item pointer, so a row's buttons still have their
// item after the list that supplied it has been replaced.
View row(LiveSectionState& state, const SharedItem& item) {
    LiveSession& live = state.env.live;
    // Exclusion is looked up by relative path, selection by id. A change to either key has to be
    // made in the session as well as here.
    const auto excluded = [&live, item] { return live.excluded().contains(item->relativePath()); };
    // The setter ignores the value it is given and asks the session to toggle. The tick shown is
    // read back from the session, which alone holds the selection.
    const Binding<bool> selected([&live, item] { return live.selected().contains(item->id); },
                                 [&live, item](bool) { live.toggle(*item); });
    // The checkbox is closed to blocked or excluded items and during any work, the exclusion
    // button only during work. Finder can be opened at all times.
    return Row(12, Align::top, {
        Checkbox(tr("Selecciona %1").arg(Display::oneLine(item->name())), selected)
            .disabled([&live, item, excluded] { return live.isBusy() || !item->selectable() || excluded(); }),
        item->isApplication ? ApplicationIcon(item->url, 30) : View(),
        description(state, item, excluded),
        Spacer(12),
        Text(Display::bytes(item->bytes), Font(12).monospaced()).fixedSize(),
        IconButton("folder", tr("Mostra al Finder"), [item] { Workspace::reveal(item->url); }),
        IconButton("hand.raised", tr("Exclou d’aquesta anàlisi"), [&live, item] { live.exclude(*item); })
            .disabled([&live] { return live.isBusy(); }),
    }).padding(0, 12).rule(Qt::BottomEdge).accessibilityItem(Display::oneLine(item->relativePath()));
}

// Shows the first visibleCount of the filtered items and adds a page at a time. With 450 matches
// and a page of 200, the list shows 200, then 400, then all 450 once the count is 600, and the
// button goes since 600 isn't below 450.
View fileList(LiveSectionState& state) {
    return Column(16, {
        filterRow(state),
        selectionBar(state),
        When([&state] { return state.filtered().empty(); },
             EmptyState(tr("Cap resultat"), "folder",
                        tr("Canvia els filtres o analitza una altra carpeta."))),
        LazyList(0, [&state] { return firstOf(state.filtered(), state.visibleCount); },
                 [&state](const SharedItem& item) { return row(state, item); }),
        When([&state] { return state.visibleCount < state.filtered().size(); },
             QuietButton(tr("Mostra més resultats"),
                         [&state] { state.visibleCount = state.visibleCount + LiveSectionState::pageSize; })),
        InfoNote(tr("Les seleccions es mantenen en canviar els filtres. La revisió següent mostrarà tots els "
                    "elements seleccionats, també els que ara no siguin visibles."), "info.circle"),
    });
}

} // namespace

// The content is built from the snapshot handed to the inner function, so the summary never has to
// deal with a missing one.
View LiveFileList(LiveSectionState& state) {
    return WhenPresent([&state] { return state.env.live.snapshot(); },
                       [&state](const AnalysisSnapshot& snapshot) {
                           return Group({snapshotSummary(snapshot), fileList(state)});
                       });
}

} // namespace nelm
