/*
 * Lists the session's recorded operations as cards, narrowed by the result filter kept in
 * LiveSectionState. Clearing takes two steps: the button only raises confirmClearHistory, and the
 * alert bound to that flag calls clearHistory() when confirmed.
 */
#include "Views/LiveViews/LiveHistory.h"

#include "DesignSystem/DesignSystem.h"
#include "Desktop/Workspace.h"

namespace nelm {
namespace {

// Icon and reveal button depend on different fields: moved picks the symbol, while the button
// needs a trashURL.
View recordCard(const OperationResult& record) {
    // The path is captured by value, as the click comes long after the record passed in may be
    // gone. The helper is called only behind the test of trashURL below, which keeps an absent
    // path from being dereferenced.
    const auto revealButton = [](const Path& url) {
        return QuietButton(tr("Mostra a la Paperera"), [url] { Workspace::revealInTrash(url); });
    };
    return Card(22, Column(10, {
        Label(Display::oneLine(record.name), record.moved ? "checkmark.circle" : "exclamationmark.triangle")
            .font(Font(14).medium()),
        Text(Display::date(record.date), Font(11), Palette::secondary),
        Text(record.detail, Font(12)),
        record.trashURL ? revealButton(*record.trashURL) : View(),
    })).accessibilityItem(Display::oneLine(record.name));
}

} // namespace

View LiveHistory(LiveSectionState& state) {
    LiveSession& live = state.env.live;
    // The empty state looks at the whole history, not at the filtered list, so it speaks only of
    // there being no operations at all. The list applies the filter each time its source function
    // is evaluated, and clearing is blocked while the session is busy.
    return Column(22, {
        PageHeader(tr("07 / OPERACIONS REALS"), tr("Cada pas, a la vista."),
                   tr("Registres locals de les darreres 500 operacions. Els moviments i els errors queden "
                      "diferenciats.")),
        When([&live] { return live.history().empty(); },
             EmptyState(tr("Encara no hi ha operacions"), "clock")),
        Row({
            MenuPicker<HistoryFilter>(tr("Resultat"), state.historyFilter, optionsOf<HistoryFilter>()),
            Button(tr("Esborra l’historial…"), [&state] { state.confirmClearHistory = true; })
                .disabled([&live] { return live.isBusy(); }),
        }),
        LazyList(22, [&live, &state] { return LiveFilters::records(live.history(), state.historyFilter); },
                 recordCard),
        InfoNote(tr("La Paperera continua ocupant espai al volum. Pots revisar-ne els elements al Finder i "
                    "recuperar-los si encara hi són. nelm no buida la Paperera ni promet recuperar elements "
                    "eliminats posteriorment."), "info.circle"),
        Alert(state.confirmClearHistory, {
            .title = tr("Esborra els registres locals?"),
            .message = tr("Això no desfà cap moviment ni buida la Paperera."),
            .confirmTitle = tr("Esborra l’historial"),
            .confirm = [&live] { live.clearHistory(); },
            .destructive = true,
        }),
    });
}

} // namespace nelm
