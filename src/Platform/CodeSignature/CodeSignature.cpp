#include "Platform/CodeSignature/CodeSignature.h"

#include "Platform/CodeSignature/EmbeddedSignature.h"
#include "Platform/CodeSignature/ResourceSeal.h"
#include "Platform/CodeSignature/Unverified.h"
#include "Platform/Files.h"
#include "Platform/PropertyList.h"

#include <algorithm>

namespace nelm::CodeSignature {
namespace {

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

// That of an application or plug-in, of a versioned framework, or of a flat bundle.
Layout layoutOf(const Path& bundle) {
    if (const Path contents = bundle / "Contents"; Files::status(contents))
        return {contents, contents / "Info.plist", contents / "MacOS"};
    Path root = bundle;
    if (const Path versions = bundle / "Versions"; Files::openFolder(versions))
        root = versions / plainName(std::filesystem::read_symlink(versions / "Current"));
    const Path info = root / "Resources/Info.plist";
    return {root, Files::status(info) ? info : root / "Info.plist", root};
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

    const Layout layout = layoutOf(url);
    // Read once, so that what is parsed is what the signature was checked against.
    const EmbeddedSignature::BundleFiles files{
        .info = FileRange(layout.info).readAll(maximumInfoBytes),
        .resourceSeal = FileRange(layout.root / "_CodeSignature/CodeResources").readAll(maximumSealBytes),
    };
    const Path executable = layout.executables / executableName(files.info);
    Identity identity = EmbeddedSignature::verify(FileRange(executable), files, stop);
    for (const auto& nested : ResourceSeal::verify(files.resourceSeal, layout.root, executable, stop))
        require(isSealedCode(verifyCode(nested.url, nesting + 1, stop), nested), "nested code replaced");
    return identity;
}

} // namespace

std::optional<QString> verify(const Path& url, const std::stop_token& stop) {
    const QByteArray team = verifyCode(Files::standardized(url), 0, stop).team;
    return team.isEmpty() ? std::nullopt : std::optional(QString::fromUtf8(team));
}

} // namespace nelm::CodeSignature
