// The rules that decide what may be scanned, compared and moved to the Trash.
#pragma once

#include "Models/AnalysisKind.h"
#include "Models/RealItem.h"
#include "Platform/Descriptor.h"

#include <set>
#include <string_view>

namespace nelm::MaintenancePolicy {

struct Inspection {
    FileIdentity identity;
    RealItem::Ancestors ancestors;
};

const Path& userHome();
// Of bundles, libraries, backups, virtual machines and developer projects; lowercase.
const std::set<std::string>& protectedExtensions();

// Whether `url` lies strictly inside `root`.
bool contains(const Path& root, const Path& url);
// By the path alone: its names, and whether it lies in one of the reserved folders.
bool pathIsProtected(const Path& url, AnalysisKind kind);
// The Trash of the home's volume and nelm's own folders, wherever the environment puts them, links resolved.
std::vector<Path> reservedFolders();
// Whether a synchronisation or backup tool looks after the folder, whatever its name: told by what lies in
// it. Absent when that can't be read, and then it may be looked after as well as not.
std::optional<bool> isSyncOrBackup(const Descriptor& folder);
std::optional<bool> isSyncOrBackup(const Descriptor& folder, const std::vector<std::string>& names);
bool validBundleID(const QString& text);
// Valid, and not one of the system's own.
bool usableBundleID(const std::optional<QString>& text);
bool cacheIsRecent(Date modified);

// Throws unless the folder may be the root of a scan of this kind.
void validateRoot(const Path& root, AnalysisKind kind, const std::optional<QString>& cacheOwner,
                  const Path& home = userHome());

// Throws unless the entry of a validated root may be moved or, with `readOnly`, merely listed.
Inspection inspect(const Path& url, const Path& root, AnalysisKind kind, bool application, bool readOnly);

// The rules about a single entry, for a walk that has already accepted the folders above it.
bool nameIsProtected(std::string_view name, AnalysisKind kind);
bool hasProtectedExtension(std::string_view name);
bool fileIsListable(const FileIdentity& file, const FileIdentity& root);
// Whether the walk must stay out of a folder whatever its name; absent when what it holds can't be read.
// `reserved` is what `reservedFolders` gave.
std::optional<bool> folderIsProtected(const Path& url, const Descriptor& folder,
                                      const std::vector<std::string>& names,
                                      const std::vector<Path>& reserved);

} // namespace nelm::MaintenancePolicy
