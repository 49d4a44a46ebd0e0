/*
 * Checks that systemVersion falls back to Linux without an os-release file and prefers the one in
 * etc to the one in usr/lib.
 */
#include "Platform/SystemVersion.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace nelm {
namespace {

TEST(SystemVersion, PrefersTheMachinesOwnFileAndRemovesItsQuoting) {
    const TemporaryFolder root;
    EXPECT_EQ(systemVersion(root.path()), "Linux");
    root.file("usr/lib/os-release", "NAME=Other\nPRETTY_NAME=Vendor\n");
    EXPECT_EQ(systemVersion(root.path()), "Vendor");
    // The outer quotes and the backslashes go, the inner quotes and the equals sign stay.
    root.file("etc/os-release", R"(PRETTY_NAME="Sistema \"u\" = 12")");
    EXPECT_EQ(systemVersion(root.path()), R"(Sistema "u" = 12)");
}

} // namespace
} // namespace nelm
