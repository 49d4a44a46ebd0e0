/*
 * Builds the sheets for the sample disk: one describes a selected node, the other lists the sample
 * duplicates for comparison. Both copy the root into their lambdas but hold the caller's property
 * by reference, so that property must outlive the view. location() supplies the paths here and the
 * folder line of StorageView's rows.
 */
#include "Views/DemoViews/StorageDetail.h"

#include "ViewModels/DemoFilters.h"
#include "Views/DemoViews/DemoComponents.h"

namespace nelm {
namespace {

// The kind is compared with the untranslated text of the sample data, so rewording it there
// without changing it here would bring up the general advice.
QString advice(const StorageNode& node) {
    return node.kind == "Sense accés"
        ? tr("Aquesta àrea no està classificada. No se’n pressuposa el contingut ni s’hi proposa cap acció.")
        : tr("La mida i l’antiguitat no determinen si un fitxer és prescindible. No es pot obrir ni eliminar "
             "aquest exemple.");
}

View copyCard(const StorageNode& file, const StorageNode& root) {
    return Card(22, Column(8, {
        Text(file.name, Font::body.semibold()),
        Text(Display::bytes(file.bytes)),
        Text(location(file, root).join(" / "), Font(11), Palette::secondary),
        Text(tr("Modificat fa %1 dies").arg(file.modifiedDaysAgo), Font(12)),
    }));
}

} // namespace

View StorageDetail(const StorageNode& root, QProperty<std::optional<StorageNode>>& selected) {
    const auto content = [root](const StorageNode& node, const Action& dismiss) {
        return Column(20, {
            ModalHeader(node.name, tr("Element de demostració")),
            DetailLine(tr("Mida"), Display::bytes(node.bytes)),
            DetailLine(tr("Tipus"), node.kind),
            DetailLine(tr("Ubicació fictícia"), location(node, root).join(" / ")),
            Text(tr("Última modificació de mostra: fa %1 dies").arg(node.modifiedDaysAgo), Font(13)),
            InfoNote(advice(node), "info.circle"),
            ClosingRow(tr("Tanca"), dismiss),
        }).padding(30);
    };
    return RecordSheet(selected, &StorageNode::name, 550, content);
}

// Passes zero for the minimum size and the minimum age, so the limits chosen in StorageView aren't
// applied to the copies. The list is worked out once, when the sheet is built.
View CopyComparison(const StorageNode& root, QProperty<bool>& isPresented) {
    const QString title = tr("Dues còpies per comparar");
    return Sheet(title, isPresented, 570, Column(20, {
        ModalHeader(title, tr("Grup fictici · identitat del contingut no verificada")),
        ScrollView(unbounded, ForEach(DemoFilters::files(root, StorageMode::duplicates, 0, 0),
                                      [root](const StorageNode& file) { return copyCard(file, root); })),
        InfoNote(tr("Cap còpia està seleccionada per eliminar. En aquesta fase no es llegeix ni es compara "
                    "cap fitxer real."), "info.circle"),
        ClosingRow(tr("Tanca"), [&isPresented] { isPresented = false; }),
    }).padding(28));
}

QStringList location(const StorageNode& node, const StorageNode& root) {
    QStringList names;
    // If no path to the node is found, the node itself stands in for it, and the result is its
    // name alone. A file two folders below the root gives four names, root and file included.
    for (const StorageNode& step : DemoFilters::path(node.id, root).value_or(std::vector{node}))
        names.append(step.name);
    return names;
}

} // namespace nelm
