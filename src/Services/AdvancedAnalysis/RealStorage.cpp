/*
 * Builds two views of scanned items: a folder tree for one snapshot, and totals by category over
 * several. The tree grows from the root down: each folder groups its members by the next component
 * of their relative paths, then turns each group into a leaf or a deeper folder. While this runs,
 * paths are only views into the snapshot's items, so the snapshot must stay unchanged until the
 * tree is done.
 */
#include "Services/AdvancedAnalysis/RealStorage.h"

#include "Models/Display.h"
#include "Models/Localized.h"
#include "Platform/Files.h"

#include <algorithm>
#include <map>
#include <memory_resource>
#include <unordered_map>
#include <unordered_set>

namespace nelm::RealStorage {
namespace {

// The root has depth 0. A folder at this depth keeps its total but gets no children, which bounds
// the recursion.
constexpr int maximumDepth = 33;

// An item, and the part of its relative path that lies below the folder being built.
struct Member {
    const RealItem* item;
    // Points into the item's own path and is shortened from the front at each level. It is empty
    // once the path is used up.
    std::string_view rest;
};

using Members = std::pmr::vector<Member>;

// The members that share the next component of their path.
struct Child {
    std::string_view name;
    Bytes bytes = 0;
    Members members;
};

StorageNode leaf(const RealItem& item) {
    const double days = (now() - item.modified) / std::chrono::days(1);
    // A partial day is cut off, so 2.9 days count as 2, and a modification time in the future
    // counts as 0.
    return {.id = item.url.native(),
            .name = item.name(),
            .bytes = item.bytes,
            .kind = category(item),
            .modifiedDaysAgo = static_cast<std::int64_t>(std::max(days, 0.0))};
}

// Largest first, then by name. Sorting these is far cheaper than sorting the nodes made from them.
std::vector<Child> childrenOf(const Members& members, std::pmr::memory_resource& arena) {
    std::vector<Child> children;
    // Gives each name its index in children, so one pass over the members is enough to group them.
    std::pmr::unordered_map<std::string_view, std::size_t> positions(members.size(), &arena);
    children.reserve(members.size());
    for (const auto& [item, rest] : members) {
        const std::string_view name = rest.substr(0, rest.find('/'));
        const auto [position, isNew] = positions.try_emplace(name, children.size());
        Child& child =
            isNew ? children.emplace_back(Child{name, 0, Members(&arena)}) : children[position->second];
        child.bytes = saturatingSum(child.bytes, item->bytes);
        // For "a/b.txt" the name is "a" and "b.txt" is handed on. For "b.txt" the name has 5
        // characters, and position 6 would lie past the end, where substr throws, so the minimum
        // stops at 5 and leaves an empty rest.
        child.members.push_back({item, rest.substr(std::min(name.size() + 1, rest.size()))});
    }
    std::ranges::sort(children, [](const Child& a, const Child& b) {
        return a.bytes != b.bytes ? a.bytes > b.bytes : a.name < b.name;
    });
    return children;
}

StorageNode folder(const Path& url, const Members& members, int depth) {
    StorageNode node{.id = url.native(),
                     .name = Display::path(url.has_filename() ? url.filename() : url),
                     .kind = tr("Carpeta analitzada")};
    // Summed before the depth is checked, so that a folder without children still shows the size
    // of all it holds.
    for (const Member& member : members)
        node.bytes = saturatingSum(node.bytes, member.item->bytes);
    if (depth >= maximumDepth)
        return node;

    // Two small allocations for each child add up in a folder of tens of thousands.
    std::pmr::monotonic_buffer_resource arena;
    // Declared after the arena because the groups keep their members in its memory and must be
    // destroyed first.
    const std::vector<Child> children = childrenOf(members, arena);
    node.children.reserve(children.size());
    for (const auto& [name, bytes, group] : children) {
        // One member alone isn't enough for a leaf: if only "a/b.txt" lies in "a", its rest is
        // still "b.txt", and "a" becomes a folder with one child.
        const bool isLeaf = group.size() == 1 && group.front().rest.empty();
        node.children.push_back(isLeaf ? leaf(*group.front().item) : folder(url / name, group, depth + 1));
    }
    return node;
}

} // namespace

StorageNode tree(const AnalysisSnapshot& snapshot) {
    Members members;
    members.reserve(snapshot.items.size());
    for (const RealItem& item : snapshot.items)
        members.push_back({&item, std::string_view(item.url.native()).substr(item.relativeStart)});
    return folder(snapshot.root, members, 0);
}

std::vector<StorageNode> categories(const std::vector<SharedSnapshot>& snapshots) {
    std::unordered_set<std::string_view> counted;
    std::map<QString, Bytes> totals;
    for (const SharedSnapshot& snapshot : snapshots) {
        for (const RealItem& item : snapshot->items) {
            // The full path is the key, so where scans overlap, a file is counted from the first
            // snapshot that lists it.
            if (!counted.insert(item.url.native()).second)
                continue;
            Bytes& total = totals[category(item)];
            total = saturatingSum(total, item.bytes);
        }
    }

    std::vector<StorageNode> nodes;
    nodes.reserve(totals.size());
    for (const auto& [name, bytes] : totals)
        nodes.push_back(
            {.id = name.toStdString(), .name = name, .bytes = bytes, .kind = tr("Mida lògica analitzada")});
    // The map yields the names in order, and a stable sort keeps that order among categories of
    // equal size.
    std::ranges::stable_sort(nodes, std::greater(), &StorageNode::bytes);
    return nodes;
}

QString category(const RealItem& item) {
    struct Category {
        QString name;
        std::vector<std::string_view> extensions;
    };
    // Translated once, since a tree asks for every item.
    static const std::array<Category, 4> known{{
        {tr("Fotos i vídeos"), {"jpg", "jpeg", "png", "heic", "mov", "mp4", "raw", "gif", "tiff"}},
        {tr("Documents"), {"pdf", "doc", "docx", "txt", "pages", "xls", "xlsx", "ppt", "pptx", "odt", "rtf"}},
        {tr("Àudio"), {"mp3", "m4a", "wav", "flac", "aiff"}},
        {tr("Arxius i instal·ladors"), {"zip", "dmg", "pkg", "tar", "gz", "7z"}},
    }};
    static const QString other = tr("Altres fitxers");

    // Tested before the extension, which therefore has no say in the category of an application.
    if (item.isApplication)
        return tr("Aplicacions");
    const std::string extension = Files::extension(item.fileName());
    for (const auto& [name, extensions] : known)
        if (std::ranges::find(extensions, extension) != extensions.end())
            return name;
    return other;
}

} // namespace nelm::RealStorage
