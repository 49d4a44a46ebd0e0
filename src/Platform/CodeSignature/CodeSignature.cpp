#include "Platform/CodeSignature/CodeSignature.h"

#include "Platform/CodeSignature/EmbeddedSignature.h"
#include "Platform/CodeSignature/ResourceSeal.h"
#include "Platform/CodeSignature/Unverified.h"
#include "Platform/Files.h"
#include "Platform/PropertyList.h"
#include "Platform/Utf8.h"

#include <algorithm>
#include <set>

namespace nelm::CodeSignature {
namespace {

namespace fs = std::filesystem;
using EmbeddedSignature::Identity;

constexpr quint64 maximumInfoBytes = 1'000'000;
constexpr quint64 maximumSealBytes = 32'000'000;
constexpr int maximumNesting = 16;

struct Layout {
    Path root; // of the sealed files
    Path info;
    Path executables;
};

// The bundle chooses these names, so they must not lead out of it.
std::string plainName(const std::string& name) {
    require(!name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
                name.find('\0') == std::string::npos,
            "not a plain name");
    return name;
}

Layout flatLayout(const Path& root) {
    const Path info = root / "Resources/Info.plist";
    return {root, Files::status(info) ? info : root / "Info.plist", root};
}

// Without the file that the Finder leaves in any folder it shows.
std::vector<fs::directory_entry> entriesOf(const Path& folder) {
    std::vector<fs::directory_entry> entries;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.path().filename() != ".DS_Store" || !fs::is_regular_file(entry.symlink_status()))
            entries.push_back(entry);
    return entries;
}

// Only to its namesake: a version also holds files that its seal leaves out.
bool linksIntoVersion(const fs::directory_entry& entry) {
    if (!entry.is_symlink())
        return false;
    const Path target = fs::read_symlink(entry);
    const Path version = target.parent_path().filename();
    return version != ".." && target == "Versions" / version / entry.path().filename();
}

// No seal covers a framework's root, and code can be loaded through it or from any of the versions.
std::set<Path> versionsOf(const Path& framework) {
    const Path folder = framework / "Versions";
    for (const fs::directory_entry& entry : entriesOf(framework))
        require(entry.path() == folder || linksIntoVersion(entry), "unsealed framework root");
    const auto linked = [&](const Path& link) { return folder / plainName(fs::read_symlink(link)); };
    std::set<Path> versions{linked(folder / "Current")};
    for (const fs::directory_entry& entry : entriesOf(folder))
        versions.insert(entry.is_symlink() ? linked(entry) : entry.path());
    return versions;
}

// That of an application or plug-in, one for each version of a framework, or that of a flat bundle.
std::vector<Layout> layoutsOf(const Path& bundle) {
    const bool isFramework = Files::extension(bundle.filename().native()) == "framework";
    if (const Path contents = bundle / "Contents"; !isFramework && Files::status(contents))
        return {{contents, contents / "Info.plist", contents / "MacOS"}};
    if (!Files::openFolder(bundle / "Versions"))
        return {flatLayout(bundle)};
    std::vector<Layout> layouts;
    std::ranges::transform(versionsOf(bundle), std::back_inserter(layouts), flatLayout);
    return layouts;
}

std::string executableName(const QByteArray& info) {
    const QVariant name = PropertyList::parse(info).value_or(QVariant()).toMap().value("CFBundleExecutable");
    return plainName(name.typeId() == QMetaType::QString ? name.toString().toStdString() : "");
}

// The seal names one architecture. A certificate that they share vouches for the others; without one, the
// requirement lists them all.
bool isSealedCode(const Identity& identity, const ResourceSeal::NestedCode& sealed) {
    const auto isNamed = [&](const QByteArray& directory) {
        return directory == sealed.directory ||
               sealed.requirement.contains(QString::fromLatin1(directory.toHex()), Qt::CaseInsensitive);
    };
    return identity.certificate.isEmpty() ? std::ranges::all_of(identity.directories, isNamed)
                                          : identity.directories.contains(sealed.directory);
}

Identity verifyCode(const Path& url, int nesting, const std::stop_token& stop) {
    require(nesting <= maximumNesting, "nested too deep");
    if (!Files::openFolder(url))
        return EmbeddedSignature::verify(FileRange(url), std::nullopt, stop);

    Identity whole;
    for (const Layout& layout : layoutsOf(url)) {
        // Read once, so that what is parsed is what the signature was checked against.
        const EmbeddedSignature::BundleFiles files{
            .info = FileRange(layout.info).readAll(maximumInfoBytes),
            .resourceSeal = FileRange(layout.root / "_CodeSignature/CodeResources").readAll(maximumSealBytes),
        };
        const Path executable = layout.executables / executableName(files.info);
        const Identity one = EmbeddedSignature::verify(FileRange(executable), files, stop);
        // The seal around a framework names one piece of code, so every version must be that one.
        require(whole.directories.isEmpty() || one == whole, "versions differ");
        whole = one;
        for (const auto& nested : ResourceSeal::verify(files.resourceSeal, layout.root, executable, stop))
            require(isSealedCode(verifyCode(nested.url, nesting + 1, stop), nested), "nested code replaced");
    }
    return whole;
}

} // namespace

std::optional<QString> verify(const Path& url, const std::stop_token& stop) {
    const QByteArray team = verifyCode(Files::standardized(url), 0, stop).team;
    return team.isEmpty() ? std::nullopt : std::optional(Utf8::decode(team.toStdString()));
}

} // namespace nelm::CodeSignature
