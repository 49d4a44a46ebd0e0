/*
 * Lists the session's demonstration records, optionally just the completed ones, and opens a sheet
 * with the details of the one pressed. Records are read from the session and never changed here;
 * the filter and the open record are this screen's own state. Completed and cancelled entries are
 * recognised by their translated result text, so that wording links this screen to whatever writes
 * the records.
 */
#include "Views/DemoViews/HistoryView.h"

#include "Views/DemoViews/DemoComponents.h"

namespace nelm {
namespace {

// The icon depends on the exact translated text: an entry whose result equals the cancelled
// wording gets the pause, and any other result gets the check mark. A change of that wording has
// to be made where entries are written too.
View summary(const HistoryEntry& entry) {
    return Row(18, {
        Symbol(entry.result == tr("Cancel·lada") ? "pause.circle" : "checkmark.circle")
            .font(Font(22).light()).color(Palette::accent)
            .frame(44, 44).background(Palette::wash, fullyRounded),
        Column(6, {
            Text(entry.title, Font(14).medium()),
            Text(Display::date(entry.date), Font(11), Palette::secondary),
        }),
        Spacer(),
        Column(6, Align::trailing, {
            Text(entry.result, Font(11).medium(), Palette::accent),
            Text(tr("%1 estimats · 0 B reals").arg(Display::bytes(entry.bytes)),
                 Font(11), Palette::secondary),
        }).fixedSize(),
        Symbol("chevron.right", 10, Palette::secondary),
    }).padding(0, 21);
}

// The recovered space and the recovery line are constants, as a simulation frees nothing; the
// estimate, count and errors come from the entry.
View entryDetail(const HistoryEntry& entry, const Action& dismiss) {
    return Column(22, {
        ModalHeader(entry.title, Display::date(entry.date)),
        Text(entry.detail, Font(14)),
        Column(defaultSpacing, Align::center, {
            DetailLine(tr("Resultat"), entry.result),
            DetailLine(tr("Espai estimat"), Display::bytes(entry.bytes)),
            DetailLine(tr("Espai real recuperat"), tr("0 B")),
            Text(tr("%1 elements de mostra").arg(entry.count), Font(13)),
            DetailLine(tr("Errors"), entry.errors),
            DetailLine(tr("Recuperació"), tr("No aplicable · cap canvi real")),
        }),
        ClosingRow(tr("Tanca"), dismiss),
    }).padding(30);
}

// The count above the list covers the whole history and ignores the filter: with five records, two
// of them completed, it says 5 while the filtered list shows two.
class History {
public:
    explicit History(const Environment& env) : env_(env) {}

    View body() {
        return Page(env_.preferences, {
            PageHeader(tr("TOT CLAR, TAMBÉ DESPRÉS"), tr("Cada pas, a la vista."),
                       tr("Registres ficticis i simulacions d’aquesta sessió. Cap operació real de "
                          "manteniment.")),
            Row({
                Text([this] { return tr("%1 registres de demostració").arg(env_.session.history().size()); },
                     Font(13), Palette::secondary),
                Spacer(),
                Toggle(tr("Només completades"), onlyCompleted_).font(Font(12)),
            }),
            Card(22, Column(0, {
                ForEach([this] { return visible(); }, [this](const HistoryEntry& entry) {
                    // The action keeps its own copy of the entry, because the reference ends with
                    // this call. A divider follows each row, the last one included.
                    return Group({PlainButton(summary(entry), [=, this] { selected_ = entry; }), Divider()});
                }),
            })),
            InfoNote(tr("La demostració no mou fitxers a la Paperera i no té res a recuperar. Els registres "
                        "nous només es conserven durant aquesta sessió."), "info.circle"),
            RecordSheet(selected_, &HistoryEntry::title, 540, entryDetail),
        });
    }

private:
    // Works on a copy, so that filtering never removes anything from the session's history. The
    // order is kept.
    std::vector<HistoryEntry> visible() const {
        std::vector<HistoryEntry> entries = env_.session.history();
        if (onlyCompleted_)
            std::erase_if(entries, [](const HistoryEntry& entry) {
                // Anything but the exact completed wording is dropped, cancelled scans included.
                return entry.result != tr("Simulació completada");
            });
        return entries;
    }

    Environment env_;
    // Empty until a row is pressed, then a copy of that entry for the sheet.
    QProperty<std::optional<HistoryEntry>> selected_;
    QProperty<bool> onlyCompleted_{false};
};

} // namespace

View HistoryView(const Environment& env) {
    return Stateful<History>(env);
}

} // namespace nelm
