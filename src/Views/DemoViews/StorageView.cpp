/*
 * Lets the user explore the sample disk either as a mosaic of nested folders or as a filtered list
 * of files. The mode lives in the shared NavigationState, so other pages can choose it before
 * leading here. In the mosaic, open(), goUp() and returnTo() change path_, and current() derives
 * the displayed folder from it; a picked file goes into selected_ for the detail sheet. The path
 * holds pointers into root_, so the tree must stay unchanged and in place.
 */
#include "Views/DemoViews/StorageView.h"

#include "DesignSystem/Treemap.h"
#include "ViewModels/DemoFilters.h"
#include "Views/DemoViews/DemoComponents.h"
#include "Views/DemoViews/StorageDetail.h"

namespace nelm {
namespace {

QString closingNote(StorageMode mode) {
    switch (mode) {
    case StorageMode::old:
        return tr("La data de modificació no indica si un fitxer és necessari. Revisa sempre el contingut "
                  "abans de decidir.");
    case StorageMode::duplicates:
        return tr("Grups de mostra, sense verificació real. El motor futur haurà de comparar el contingut "
                  "amb mètodes fiables; el nom no és suficient.");
    // The mosaic and the list of large files share this note.
    default:
        return tr("26 GB no classificats: la demostració representa també les àrees que un analitzador "
                  "podria no poder consultar.");
    }
}

// Sorts pointers, so the nodes are neither copied nor moved, and the vector passed in must outlive
// the result. The sort is stable: nodes of equal size keep the order of the data.
Treemap::Nodes largestFirst(const std::vector<StorageNode>& nodes) {
    Treemap::Nodes sorted = addressesOf(nodes);
    std::ranges::stable_sort(sorted, std::greater(), &StorageNode::bytes);
    return sorted;
}

class Storage {
public:
    explicit Storage(const Environment& env) : env_(env), root_(env.session.data().storage()) {}

    View body() {
        return Page(env_.preferences, {
            PageHeader(tr("CADA COSA TÉ EL SEU LLOC"), tr("Una altra mirada al teu espai."),
                       tr("Explora les carpetes de mostra. La superfície de cada bloc representa la seva "
                          "mida.")),
            Row({
                Label(tr("384 GB ocupats"), "internaldrive").font(Font(13).medium()),
                Spacer(),
                Text(tr("128 GB lliures de 512 GB"), Font(13), Palette::secondary),
            }),
            SegmentedPicker(tr("Vista de l’espai"),
                            bound(env_.navigation, &NavigationState::storageMode,
                                  &NavigationState::setStorageMode),
                            optionsOf<StorageMode>()),
            When([this] { return mode() == StorageMode::mosaic; }, mosaic(), fileList()),
            InfoNote([this] { return closingNote(mode()); }, "info.circle"),
            StorageDetail(root_, selected_),
            CopyComparison(root_, compare_),
        });
    }

private:
    // Read from the navigation each time and not stored here, so a mode set on the home page takes
    // effect without any copying.
    StorageMode mode() const { return env_.navigation.storageMode(); }
    // An empty path stands for the root, which is why the root itself is never pushed.
    const StorageNode* current() const { return path_.value().empty() ? &root_ : path_.value().back(); }

    View mosaic() {
        return Card(22, Column(18, {
            breadcrumb(),
            Row({
                Text([this] { return current()->name; }, Font(18).semibold()),
                Spacer(),
                Text([this] { return Display::bytes(current()->bytes); }, Font(14), Palette::secondary),
                When([this] { return current() != &root_; },
                     BorderlessButton(Label(tr("Enrere"), "arrow.uturn.backward"), [this] { goUp(); })),
            }),
            With([this] { return current(); }, [this](const StorageNode* folder) {
                // The treemap gets the children in the order of the data, the list below gets them
                // largest first. Both hand nodes of root_ to open(), which keeps their addresses.
                return Group({
                    Treemap(addressesOf(folder->children), [this](const StorageNode& node) { open(node); })
                        .height(300),
                    Column(0, {
                        ForEach(largestFirst(folder->children), [this](const StorageNode* node) {
                            return Group({childRow(*node), Divider()});
                        }),
                    }),
                });
            }),
        }));
    }

    View breadcrumb() {
        return Row(8, {
            BorderlessButton(tr("Disc de demostració"), [this] { returnTo(&root_); }),
            ForEach([this] { return path_.value(); }, [this](const StorageNode* folder) {
                return Group({
                    Symbol("chevron.right", 9, Palette::secondary),
                    BorderlessButton(folder->name, [this, folder] { returnTo(folder); }),
                });
            }),
        }).font(Font(12).medium());
    }

    // The lambda can hold the node by reference because it is an element of root_. A node from a
    // temporary list would have to be copied, as in fileRow().
    View childRow(const StorageNode& node) {
        return PlainButton(Row({
            Symbol(symbol(node)).color(Palette::accent).width(22),
            Text(node.name),
            Spacer(),
            Text(node.kind).color(Palette::secondary),
            Text(Display::bytes(node.bytes), Font(12).monospacedDigits()).width(80, Align::trailing),
            Symbol("chevron.right").font(Font(9)),
        }).font(Font(12)).padding(0, 10), [this, &node] { open(node); });
    }

    View fileList() {
        // Both limits are passed whatever the mode, and they are read again on each evaluation, so
        // a new choice in a filter changes the list.
        const auto listed = [this] { return DemoFilters::files(root_, mode(), minimumGB_, olderThanDays_); };
        return Column(18, {
            With([this] { return mode(); }, [this](StorageMode shown) { return filterRow(shown); }),
            Card(22, Column(14, {
                With(listed, [this](const std::vector<StorageNode>& files) {
                    return files.empty()
                        ? EmptyState(tr("Cap resultat"), "line.3.horizontal.decrease.circle",
                                     tr("Canvia els filtres per explorar més dades de mostra."))
                        : DividedRows(files, [this](const StorageNode& file) { return fileRow(file); });
                }),
            })),
        });
    }

    // Large and old files each get a menu for their own limit. What falls through is meant for the
    // duplicates, which have no limit to choose but a button that opens the comparison.
    View filterRow(StorageMode shown) {
        if (shown == StorageMode::large)
            return MenuPicker<int>(tr("Mida mínima"), minimumGB_, {
                {tr("Més d’1 GB"), 1}, {tr("A partir de 8 GB"), 8}, {tr("A partir de 20 GB"), 20},
            }).width(280);
        if (shown == StorageMode::old)
            return MenuPicker<int>(tr("Antiguitat mínima"), olderThanDays_, {
                {tr("6 mesos"), 180}, {tr("1 any"), 365}, {tr("2 anys"), 730},
            }).width(280);
        return Row({
            Text(tr("1 grup potencial · 2 fitxers"), Font(13)),
            Spacer(),
            QuietButton(tr("Compara les còpies"), [this] { compare_ = true; }),
        });
    }

    View fileRow(const StorageNode& file) {
        QStringList folders = location(file, root_);
        // Drops the file's own name, which is already shown above. This needs a list that isn't
        // empty; location() gives at least that name when it finds no path.
        folders.removeLast();
        // The lambda copies the file, since the row is made from a list of results and not from
        // nodes of root_.
        return PlainButton(Row(14, {
            Symbol("doc.text", 20, Palette::accent).width(32),
            Column(5, {
                Text(file.name, Font(13).medium()),
                Text(folders.join(" / "), Font(10), Palette::secondary).lineLimit(1, Qt::ElideMiddle),
            }),
            Spacer(),
            Column(5, Align::trailing, {
                Text(Display::bytes(file.bytes), Font(13).medium()),
                Text(tr("Fa %1 dies · %2").arg(file.modifiedDaysAgo).arg(file.kind), Font(10),
                     Palette::secondary),
            }).fixedSize(),
            Symbol("chevron.right", 9, Palette::secondary),
        }).padding(0, 6), [this, file] { selected_ = file; });
    }

    // Shows a file in the detail sheet and steps into a folder. The address of the folder is kept,
    // so node must be part of root_ and not a copy of one of its nodes.
    void open(const StorageNode& node) {
        if (!node.isFolder()) {
            selected_ = node;
            return;
        }
        // The path is copied, extended and assigned as a whole, because it is the assignment that
        // makes the property notify its dependents.
        Treemap::Nodes folders = path_;
        folders.push_back(&node);
        path_ = folders;
    }

    // Goes up until the folder is reached: from A, B, C a return to A removes C and then B. A
    // folder that isn't on the path ends at the root, where the second condition stops the loop.
    void returnTo(const StorageNode* folder) {
        while (current() != folder && current() != &root_)
            goUp();
    }

    void goUp() {
        Treemap::Nodes folders = path_;
        // pop_back() on an empty vector is undefined, so going up from the root leaves the path
        // empty.
        if (!folders.empty())
            folders.pop_back();
        path_ = folders;
    }

    Environment env_;
    // Const because path_ and the views hold addresses of nodes inside it; replacing the tree or
    // its children would leave them dangling.
    const StorageNode root_;
    QProperty<Treemap::Nodes> path_; // the open folders below the root
    // This and the minimum age start at values offered in their menus, 8 GB and 180 days, so an
    // option matches from the outset.
    QProperty<int> minimumGB_{8};
    QProperty<int> olderThanDays_{180};
    QProperty<std::optional<StorageNode>> selected_;
    QProperty<bool> compare_{false};
};

} // namespace

View StorageView(const Environment& env) {
    return Stateful<Storage>(env);
}

} // namespace nelm
