/*
 * Tries the os-release file under etc before the one under usr/lib; the first to yield a name
 * wins.
 */
#include "Platform/SystemVersion.h"

#include "Platform/ShellVariables.h"

namespace nelm {

QString systemVersion(const Path& root) {
    for (const char* file : {"etc/os-release", "usr/lib/os-release"})
        if (const auto name = ShellVariables::read(root / file, "PRETTY_NAME"))
            return *name;
    return "Linux"; // the default that os-release(5) prescribes
}

} // namespace nelm
