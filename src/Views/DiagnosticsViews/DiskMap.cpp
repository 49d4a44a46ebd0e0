#include "Views/DiagnosticsViews/DiskMap.h"

#include "DesignSystem/DesignSystem.h"
#include "DesignSystem/Treemap.h"
#include "Services/AdvancedAnalysis/RealStorage.h"

namespace nelm {
namespace {

Bytes usedBytes(const SystemReport& report) {
    return std::max<Bytes>(report.total - report.free, 0);
}

// Made only when the map is shown: the categories take a walk over every item.
class CategoryMap {
public:
    CategoryMap(NavigationState& navigation, const SystemReport& report)
        : navigation_(navigation), nodes_(RealStorage::categories(report.snapshots)),
          title_(tr("Mapa de les dades analitzades")) {
        if (nodes_.empty()) {
            title_ = tr("Ocupació del volum d’inici");
            nodes_ = {
                {"used", tr("Ocupat, sense classificar"), usedBytes(report), tr("Volum d’inici")},
                {"free", tr("Disponible"), report.free, tr("Volum d’inici")},
            };
        }
        std::erase_if(nodes_, [](const StorageNode& node) { return node.bytes <= 0; });
    }

    View body() {
        return Column(12, {
            Text(title_, Font(13).medium()),
            Treemap(addressesOf(nodes_), [this](const auto&) { navigation_.setSelection(Section::storage); })
                .height(260),
            Text(tr("Les categories sumen mides lògiques de les àrees accessibles. No equivalen a tot "
                    "l’espai físic ocupat."), Font(10), Palette::secondary),
        });
    }

private:
    NavigationState& navigation_;
    std::vector<StorageNode> nodes_;
    QString title_;
};

} // namespace

View DiskMap(const Environment& env, const SystemReport& report) {
    return Stateful<CategoryMap>(std::ref(env.navigation), std::cref(report));
}

View VolumeCard(const Environment& env, const SystemReport& report) {
    const double usage =
        report.total > 0 ? static_cast<double>(usedBytes(report)) / static_cast<double>(report.total) : 0;
    return Column(16, {
        Text(tr("VOLUM D’INICI"), Font(10).monospaced(), Palette::secondary),
        Text(Display::bytes(report.free), Font(38).light().monospacedDigits()),
        Text(tr("disponibles de %1").arg(Display::bytes(report.total)), Font(12), Palette::secondary),
        ProgressBar(usage).accessibilityLabel(tr("Ocupació del volum d’inici")),
        QuietButton(tr("Veure els recursos"), [=] { env.navigation.setSelection(Section::performance); }),
    });
}

} // namespace nelm
