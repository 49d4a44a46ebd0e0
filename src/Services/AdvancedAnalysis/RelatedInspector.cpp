/*
 * Looks in the user's own Library for what belongs to applications, judging by names. One search
 * starts from an identifier and tries four fixed places; the other starts from the cache folder
 * and reports entries that look like identifiers but aren't among the installed ones. Both first
 * refuse any folder but the Library of the given home, and both pass over entries reached through
 * links. They only report, and the note on each component says that a name doesn't settle whose it
 * is.
 */
#include "Services/AdvancedAnalysis/RelatedInspector.h"

#include "Models/Display.h"
#include "Models/Localized.h"
#include "Models/MaintenanceError.h"
#include "Platform/Cancelled.h"
#include "Platform/Files.h"
#include "Services/AdvancedAnalysis/ComponentSize.h"

#include <algorithm>

namespace nelm::RelatedInspector {
namespace {

constexpr std::int64_t maximumFolderEntries = 20'000;
constexpr std::size_t maximumCacheEntries = 2'000;

bool isOwnLibrary(const Path& url, const Path& home) {
    return url == home / "Library" && Files::isFreeOfLinks(url);
}

} // namespace

std::vector<RelatedComponent> inspect(const Path& library, const QString& bundleID,
                                      const std::stop_token& stop, const Path& home) {
    const Path folder = Files::standardized(library);
    // The identifier becomes part of the paths below, so it has to be valid before they are built.
    // Links are looked for in the path as given too, since its standardized form may no longer
    // contain them.
    if (!MaintenancePolicy::validBundleID(bundleID) || !isOwnLibrary(folder, home) ||
        !Files::isFreeOfLinks(library))
        throw MaintenanceError(MaintenanceError::protected_);

    const std::string id = bundleID.toStdString();
    const std::pair<std::string, QString> places[] = {
        {"Preferences/" + id + ".plist", tr("Preferències")},
        {"Caches/" + id, tr("Memòries cau")},
        {"Application Support/" + id, tr("Suport i dades personals")},
        {"Containers/" + id, tr("Contenidor: dades personals")},
    };
    std::vector<RelatedComponent> components;
    for (const auto& [place, category] : places) {
        const Path url = folder / place;
        // A place that doesn't exist is left out, while one that can't be measured is listed
        // without a size.
        if (const auto status = Files::status(url); status && Files::isFreeOfLinks(url))
            components.push_back(
                {.url = url,
                 .category = category,
                 .bytes = ComponentSize::measure(url, *status, maximumFolderEntries, stop),
                 .note =
                     tr("Coincidència per identificador. Es conserva; no demostra propietat exclusiva.")});
    }
    return components;
}

std::vector<RelatedComponent> remnants(const Path& library, const std::set<QString>& installed,
                                       const std::stop_token& stop, const Path& home) {
    const Path caches = library / "Caches";
    // Taking the parent of the joined path drops a slash at the end of the given one, which would
    // otherwise make it differ from the expected Library path.
    if (!isOwnLibrary(caches.parent_path(), home) || !Files::isFreeOfLinks(caches))
        throw MaintenanceError(MaintenanceError::protected_);

    std::vector<Path> entries = Files::visibleEntries(caches);
    // The limit applies before the filter, so entries after the first 2,000 are not looked at.
    // Without the minimum, resize would pad a shorter list with empty paths.
    entries.resize(std::min(entries.size(), maximumCacheEntries));
    const QString note =
        tr("No apareix a l’inventari actual. Pot pertànyer a una app d’una altra ubicació; es conserva.");
    std::vector<RelatedComponent> components;
    for (const Path& url : entries) {
        throwIfCancelled(stop);
        const QString name = Display::path(url.filename());
        if (MaintenancePolicy::usableBundleID(name) && !installed.contains(name) && Files::isFreeOfLinks(url))
            components.push_back({.url = url, .category = tr("Possible resta"), .note = note});
    }
    return components;
}

} // namespace nelm::RelatedInspector
