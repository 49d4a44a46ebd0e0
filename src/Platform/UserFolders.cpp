/*
 * Builds the user's folders from environment variables and the account record. The XDG folders
 * prefer their own variable, then $HOME, then the record, whereas accountHome asks the record
 * first. Variables and record alike pass through absoluteFolder, so a relative value falls through
 * to the next source.
 */
#include "Platform/UserFolders.h"

#include <array>
#include <cstdlib>
#include <optional>

#include <pwd.h>
#include <unistd.h>

namespace nelm::UserFolders {
namespace {

// A relative value counts as unset, as the desktop's own programs treat it.
std::optional<Path> absoluteFolder(const char* text) {
    if (!text || text[0] != '/')
        return std::nullopt;
    const Path folder = Path(text).lexically_normal();
    // A trailing slash leaves an empty filename, so "/home/ann/" becomes "/home/ann", while "/"
    // stays as it is.
    return folder.has_filename() ? folder : folder.parent_path();
}

Path configured(const char* variable, const char* belowHome) {
    if (const auto folder = absoluteFolder(std::getenv(variable)))
        return *folder;
    const auto home = absoluteFolder(std::getenv("HOME"));
    return (home ? *home : accountHome()) / belowHome;
}

} // namespace

Path accountHome() {
    passwd record{};
    passwd* found = nullptr;
    std::array<char, 16'384> buffer;
    ::getpwuid_r(::getuid(), &record, buffer.data(), buffer.size(), &found);
    const Path home = absoluteFolder(found ? found->pw_dir : nullptr)
                          .value_or(absoluteFolder(std::getenv("HOME")).value_or("/"));
    std::error_code error;
    const Path real = std::filesystem::canonical(home, error);
    // A home that doesn't exist or can't be reached is still returned, with its links unresolved.
    return error ? home : real;
}

Path data() {
    return configured("XDG_DATA_HOME", ".local/share");
}

Path configuration() {
    return configured("XDG_CONFIG_HOME", ".config");
}

} // namespace nelm::UserFolders
