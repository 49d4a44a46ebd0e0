/*
 * Makes a uniquely named folder, fills it on request and removes it at the end. Failures to create
 * something throw, while those of the removal are dropped, since a destructor must not throw.
 */
#include "support/TemporaryFolder.h"

#include "Platform/Descriptor.h"

#include <cstdlib>
#include <fstream>

namespace nelm {

TemporaryFolder::TemporaryFolder() {
    // Not $TMPDIR, which may lie below /var or /run, where the policy refuses to scan.
    std::string name = "/tmp/nelm-XXXXXX";
    if (!::mkdtemp(name.data()))
        throwSystemError("mkdtemp");
    // Links are resolved, so that the path equals what code that follows them reports.
    path_ = std::filesystem::canonical(name);
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

Path TemporaryFolder::folder(const Path& relative) const {
    std::filesystem::create_directories(path_ / relative);
    return path_ / relative;
}

Path TemporaryFolder::file(const Path& relative, std::string_view content) const {
    folder(relative.parent_path());
    std::ofstream output(path_ / relative, std::ios::binary);
    // Throws at once if opening failed, as the stream has already recorded it; the flush brings
    // out write errors before returning.
    output.exceptions(std::ios::failbit | std::ios::badbit);
    output << content << std::flush;
    return path_ / relative;
}

std::string contentOf(const Path& file) {
    std::ifstream input(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(input), {}};
}

} // namespace nelm
