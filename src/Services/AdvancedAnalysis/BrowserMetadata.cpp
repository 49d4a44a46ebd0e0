/*
 * Checks that the profile is a real folder, then looks up a fixed list of relative names in it and
 * reports those it finds, each with a category and a size. ComponentSize does the measuring, from
 * the status already read here. Names that are absent, are special files or are reached through a
 * link are left out without an error.
 */
#include "Services/AdvancedAnalysis/BrowserMetadata.h"

#include "Models/FileIdentity.h"
#include "Models/Localized.h"
#include "Models/MaintenanceError.h"
#include "Platform/Cancelled.h"
#include "Platform/Files.h"
#include "Services/AdvancedAnalysis/ComponentSize.h"

namespace nelm::BrowserMetadata {
namespace {

constexpr std::int64_t maximumFolderEntries = 10'000;

// Each name in a profile, with its category.
std::vector<std::pair<Path, QString>> knownEntries() {
    return {
        {"History", tr("Historial")},
        {"History.db", tr("Historial")},
        {"places.sqlite", tr("Historial i marcadors")},
        {"Cookies", tr("Cookies")},
        {"Network/Cookies", tr("Cookies")},
        {"cookies.sqlite", tr("Cookies")},
        {"Cookies.binarycookies", tr("Cookies")},
        {"Sessions", tr("Sessions")},
        {"sessionstore-backups", tr("Sessions")},
        {"Cache", tr("Memòria cau")},
        {"Code Cache", tr("Memòria cau de codi")},
        {"cache2", tr("Memòria cau")},
        {"Extensions", tr("Extensions")},
        {"extensions.json", tr("Inventari d’extensions")},
    };
}

} // namespace

std::vector<RelatedComponent> inspect(const Path& profile, const std::stop_token& stop) {
    // The tests run in this order, so a relative path or one with a link in it is refused before
    // its identity is read. That read can throw an error of its own.
    if (!profile.is_absolute() || !Files::isFreeOfLinks(profile) ||
        !FileIdentity::read(profile).isDirectory())
        throw MaintenanceError(MaintenanceError::protected_);

    std::vector<RelatedComponent> components;
    for (const auto& [name, category] : knownEntries()) {
        throwIfCancelled(stop);
        const Path url = profile / name;
        const auto status = Files::status(url);
        // A folder too large to be counted within maximumFolderEntries is still listed, only
        // without a size.
        if (status && (status->isRegularFile() || status->isDirectory()) && Files::isFreeOfLinks(url))
            components.push_back({.url = url,
                                  .category = category,
                                  .bytes = ComponentSize::measure(url, *status, maximumFolderEntries, stop),
                                  .note = tr("Només metadades; contingut no consultat.")});
    }
    return components;
}

} // namespace nelm::BrowserMetadata
