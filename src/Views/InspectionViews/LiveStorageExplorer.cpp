/*
 * Shows one scan in four modes, chosen by a segmented picker. The mosaic walks down the storage
 * tree by way of path_, the large and old modes share one derived list, and the duplicates are
 * asked of the workbench by the snapshot's id. Rows, handlers and path_ refer to tree nodes
 * without owning them, so the object keeps shared ownership of the tree as well as of the
 * snapshot. The mosaic's list and the file lists also share limit_, the number of rows shown so
 * far.
 */
#include "Views/InspectionViews/LiveStorageExplorer.h"

#include "DesignSystem/DesignSystem.h"
#include "DesignSystem/Treemap.h"
#include "Desktop/Workspace.h"
#include "ViewModels/LiveFilters.h"
#include "Views/InspectionViews/ItemControls.h"

namespace nelm {
namespace {

// Both the first number of rows and the step by which it grows: 100, 200, 300.
constexpr std::size_t pageSize = 100;
// Limits the cards but not the count above them: with 250 groups the text says 250 and 100 cards
// follow.
constexpr std::size_t maximumDuplicateCards = 100;
// A path can be 33 folders deep, which no single line could show.
constexpr std::size_t stepsPerLine = 7;

// Must stay at one address while it is shown, since files_ and the handlers hold a pointer to it.
class Explorer {
public:
    Explorer(const Environment& env, SharedSnapshot snapshot, std::shared_ptr<const StorageNode> tree)
        : env_(env), snapshot_(std::move(snapshot)), tree_(std::move(tree)) {}

    View body() {
        return Column(18, {
            Text(Display::oneLine(snapshot_->root), Font(11).monospaced()).selectable(),
            SegmentedPicker<StorageMode>(tr("Vista de l’espai"), mode_, optionsOf<StorageMode>()),
            With([this] { return mode_.value(); }, [this](StorageMode mode) { return content(mode); }),
            InfoNote(tr("La mida i l’antiguitat no determinen si un fitxer és prescindible. La revisió de la "
                        "carpeta inicia una nova lectura abans de seleccionar qualsevol correcció."),
                     "info.circle"),
        });
    }

private:
    View content(StorageMode mode) {
        switch (mode) {
        case StorageMode::mosaic:
            // An empty path stands for the root, which is itself not stored in path_. Otherwise
            // the last node is the folder on screen.
            return With([this] { return path_.value(); }, [this](const Treemap::Nodes& path) {
                return Group({pathBar(path), mosaic(path.empty() ? *tree_ : *path.back())});
            });
        case StorageMode::large:
            // The values are megabytes in decimal steps, so 1 GB is stored as 1000. The picker
            // writes minimum_, which files() reads.
            return fileList(MenuPicker<int>(tr("Mida mínima"), minimum_,
                                            {{tr("100 MB"), 100}, {tr("1 GB"), 1000}, {tr("10 GB"), 10000}}));
        case StorageMode::old:
            // The values are days, so the choice of two years is stored as 730.
            return fileList(MenuPicker<int>(tr("Antiguitat"), days_,
                                            {{tr("6 mesos"), 180}, {tr("1 any"), 365}, {tr("2 anys"), 730}}));
        case StorageMode::duplicates: return duplicates();
        }
        // Each case above returns, so this serves only a value that no case names.
        return {};
    }

    // Lays the path out as buttons, broken into lines of stepsPerLine. Nine folders and the root
    // make ten steps, shown as seven and three.
    View pathBar(const Treemap::Nodes& path) {
        Views lines;
        Views steps;
        // Runs up to and including path.size(), because the root takes a step of its own at depth
        // 0. The button at a given depth keeps that many folders: 0 goes back to the root, and the
        // last one leaves the path unchanged.
        for (std::size_t depth = 0; depth <= path.size(); ++depth) {
            const QString name = depth == 0 ? tr("Arrel") : Display::oneLine(path[depth - 1]->name);
            steps.push_back(BorderlessButton(name, [this, depth] { path_ = firstOf(path_.value(), depth); }));
            // The exchange hands over the finished line and leaves steps empty for the next. When
            // the last step also fills a line, both conditions hold at once and no empty line is
            // added.
            if (steps.size() == stepsPerLine || depth == path.size())
                lines.push_back(Row(14, std::exchange(steps, {})));
        }
        return Column(4, lines).lineLimit(1);
    }

    // The closures keep a reference to current, which is valid because it belongs to tree_. The
    // tiles are limited, but the list below them reaches every child as limit_ grows.
    View mosaic(const StorageNode& current) {
        return Group({
            Row({
                Text(Display::oneLine(current.name), Font::headline),
                Spacer(),
                Text(Display::bytes(current.bytes)).fixedSize(),
            }),
            Treemap(LiveFilters::tiles(current), [this](const StorageNode& node) { tap(node); }).height(290),
            When(current.children.size() > LiveFilters::maximumTiles,
                 Text(tr("El mosaic mostra els 30 elements més grans. La llista permet explorar la resta."),
                      Font::caption)),
            LazyList(18, [this, &current] { return addressesOf(current.children, limit_); },
                     [this](const StorageNode* child) { return childRow(*child); }),
            moreButton([&current] { return current.children.size(); }),
        });
    }

    View childRow(const StorageNode& node) {
        const View label = Row({
            Symbol(symbol(node)),
            Text(Display::oneLine(node.name)),
            Spacer(),
            Text(Display::bytes(node.bytes)).fixedSize(),
            Symbol("chevron.right"),
        }).font(Font(12)).padding(0, 5);
        // The handler refers to the node inside the tree, because tap() stores its address and a
        // copy's address would not last.
        return PlainButton(label, [this, &node] { tap(node); });
    }

    // A file is shown in the file manager and leaves the path alone; a folder becomes the new end
    // of the path.
    void tap(const StorageNode& node) {
        if (!node.isFolder())
            return Workspace::reveal(node.id);
        // QProperty hands out its value read-only and notifies on assignment, so the path is
        // copied, extended and put back whole.
        Treemap::Nodes path = path_;
        path.push_back(&node);
        path_ = std::move(path);
    }

    // The count is a callable, so it is asked for again with each evaluation. With 250 entries the
    // button shows at limits 100 and 200 and goes at 300. The limit is not lowered on a change of
    // mode or folder.
    View moreButton(const Value<std::size_t>& count) {
        return When([this, count] { return limit_ < count(); },
                    Button(tr("Mostra més resultats"), [this] { limit_ = limit_ + pageSize; }));
    }

    // The threshold is the picker for the current mode. It changes a property that files_ depends
    // on, which is how the list below follows it.
    View fileList(const View& threshold) {
        return Group({
            threshold,
            When([this] { return files_().empty(); },
                 EmptyState(tr("Cap resultat"), "doc.text.magnifyingglass")),
            LazyList(18, [this] { return firstOf(files_(), limit_); },
                     [this](const SharedItem& item) { return row(*item); }),
            moreButton([this] { return files_().size(); }),
        });
    }

    // Both modes start from the same order by size and then apply one filter. Only the old mode
    // reads days_; any other mode takes the minimum size.
    ItemList files() const {
        const ItemList items = LiveFilters::sorted(snapshot_, ItemOrder::size);
        return mode_ == StorageMode::old ? LiveFilters::olderThan(items, days_, now())
                                         : LiveFilters::matching(items, {}, minimum_);
    }

    View duplicates() {
        // Refers to the shared Workbench itself, not to a local, so the closures below may keep
        // this reference after the method returns.
        Workbench& work = env_.work;
        return Group({
            InfoNote(tr("La comparació llegeix el contingut dels fitxers de la carpeta autoritzada i calcula "
                        "SHA-256. Cap còpia es marca automàticament. Límit de lectura: 8 GB per comparació."),
                     "info.circle"),
            Row({
                PrimaryButton(tr("Compara el contingut"), [this] { env_.work.findDuplicates(snapshot_); })
                    .disabled([this] { return env_.isBusy(); }),
                When([&work] { return work.hashing(); }, Group({
                    Spinner(14).accessibilityLabel(tr("Comparant el contingut…")),
                    Button(tr("Cancel·la"), [&work] { work.cancel(); }),
                })),
            }),
            // A comparison can end after its own snapshot has left the screen.
            WhenPresent([this] { return env_.work.duplicatesOf(snapshot_->id); },
                        [this](const DuplicateResult& result) { return comparison(result); }),
        });
    }

    // The cards work on pointers into the result, without copying its groups, so the result has to
    // stay alive while they are shown.
    View comparison(const DuplicateResult& result) {
        return Group({
            Text(tr("%1 grups de còpies verificades · %2 fitxers sense comparar")
                     .arg(result.groups.size()).arg(result.skipped), Font(12)),
            LazyList(18, addressesOf(result.groups, maximumDuplicateCards),
                     [this](const DuplicateSet* group) { return groupCard(*group); }),
        });
    }

    // Each copy gets an ordinary file row, which offers to reveal it or to review its folder;
    // nothing is selected here.
    View groupCard(const DuplicateSet& group) {
        return Card(22, Column(12, {
            Text(tr("%1 còpies · %2 lògics redundants")
                     .arg(group.items.size()).arg(Display::bytes(group.redundantBytes())), Font::headline),
            LazyList(12, addressesOf(group.items), [this](const RealItem* item) { return row(*item); }),
        }));
    }

    // The review button keeps a reference to the item, which therefore has to outlive the row. It
    // is disabled while anything is busy, because it starts a new scan.
    View row(const RealItem& item) {
        return Column(7, {
            Text(Display::oneLine(item.relativePath()), Font(12).medium()).selectable(),
            Row({
                Text(Display::bytes(item.bytes)).fixedSize(),
                Text(Display::date(item.modified)).color(Palette::secondary),
                Spacer(),
                RevealButton(tr("Finder"), item.url),
                Button(tr("Revisa la carpeta"), [this, &item] { reviewFolder(env_, item); })
                    .disabled([this] { return env_.isBusy(); }),
            }).font(Font(11)),
            Divider(),
        }).accessibilityItem(Display::oneLine(item.relativePath()));
    }

    Environment env_;
    SharedSnapshot snapshot_;
    // Owns the nodes that path_, the tiles and the rows point to.
    std::shared_ptr<const StorageNode> tree_;
    QProperty<StorageMode> mode_{StorageMode::mosaic};
    QProperty<Treemap::Nodes> path_; // outermost first
    QProperty<int> days_{180};
    QProperty<int> minimum_{100}; // megabytes
    QProperty<std::size_t> limit_{pageSize};
    // Declared after the mode and the thresholds it reads, so they exist before it and are
    // destroyed after it.
    Derived<ItemList> files_{[this] { return files(); }};
};

} // namespace

View LiveStorageExplorer(const Environment& env, const SharedSnapshot& snapshot,
                         const std::shared_ptr<const StorageNode>& tree) {
    return Stateful<Explorer>(env, snapshot, tree);
}

} // namespace nelm
