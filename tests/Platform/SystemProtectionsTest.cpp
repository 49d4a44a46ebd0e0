/*
 * Checks how SystemProtections judges disk encryption and the firewall from the output of system
 * tools and a few files. The tools are never run: answering supplies a runner with fixed output,
 * and temporary folders take the place of the system's own. Both checks have three results, and an
 * empty one means that the evidence doesn't settle the question.
 */
#include "Platform/SystemProtections.h"

#include "support/TemporaryFolder.h"

#include <QByteArrayList>

#include <gtest/gtest.h>

namespace nelm {
namespace {

// The runner ignores which tool it is given and reports exit status 0. It captures a copy of the
// output, so it stays valid after the caller's temporary is gone.
ToolRunner answering(const QByteArray& output) {
    return [=](const Tool&, std::stop_token) { return Tool::Outcome{0, output}; };
}

TEST(SystemProtections, CallsTheDiskEncryptedOnlyWhenAllOfTheRootIs) {
    const TemporaryFolder blockDevices;
    const TemporaryFolder btrfs;
    for (const char* mapping : {"luks", "dm-0", "dm-2", "dm-3"})
        blockDevices.file(Path(mapping) / "dm/uuid", "CRYPT-LUKS2-0a1b-root\n");
    // Verity and integrity mappings are given the type crypt as well, so only the start of this
    // identifier tells them from encryption.
    blockDevices.file("verity/dm/uuid", "CRYPT-VERITY-0a1b-root\n");
    blockDevices.file("integrity/dm/uuid", "CRYPT-INTEGRITY-root\n");
    const QByteArray root = R"({"type": "lvm", "uuid": "1", "mountpoints": ["/home", "/"]})";
    const QByteArray luksRoot = R"({"kname": "luks", "type": "crypt", "uuid": null, "mountpoints": ["/"]})";
    // Has the UUID of root but no mount point: another device of the same file system, which must
    // count although nothing is mounted from it.
    const QByteArray member = R"({"type": "part", "uuid": "1", "mountpoints": [null]})";
    // Two btrfs file systems over LUKS, the first grown by a plain disk that lsblk shows without a UUID.
    btrfs.file("features/raid1c34");
    // File system a spans dm-0 and the plain disk vdd, b spans dm-2 and dm-3, both encrypted. The
    // features folder is no file system and must be passed over.
    for (const char* device : {"a/devices/dm-0", "a/devices/vdd", "b/devices/dm-2", "b/devices/dm-3"})
        btrfs.file(device);
    const auto btrfsRoot = [](const QByteArray& name) -> QByteArray {
        return R"({"kname": ")" + name + R"(", "type": "crypt", "uuid": null, "mountpoints": ["/"]})";
    };
    const QByteArray addedDisk = R"({"kname": "vdd", "type": "disk", "uuid": null, "mountpoints": [null]})";
    // Puts one device inside another. Any name but disk gets the type crypt; an empty child leaves
    // the list of children empty.
    const auto on = [](const QByteArray& name, const QByteArray& child) -> QByteArray {
        return R"({"kname": ")" + name + R"(", "type": ")" + (name == "disk" ? "disk" : "crypt") +
               R"(", "uuid": null, "mountpoints": [null], "children": [)" + child + "]}";
    };
    // Any LUKS layer between disk and root is enough, above or below verity or integrity. If
    // root's file system also has a plain device, the answer is left open, as it is for a mapping
    // without an identifier file and for JSON cut short. An encrypted device that holds only /data
    // doesn't help root.
    const std::pair<QByteArray, std::optional<bool>> cases[] = {
        {on("disk", on("luks", root)), true},
        {on("disk", luksRoot), true},
        {on("disk", R"({"type": "lvm", "children": [)" + luksRoot + "]}"), true},
        {on("disk", root) + R"(, {"kname": "luks", "type": "crypt", "mountpoints": ["/data"]})", false},
        {on("luks", root) + ',' + on("disk", root), std::nullopt},
        {on("luks", ""), std::nullopt},
        {on("luks", root).chopped(3), std::nullopt},
        {on("verity", root), false},
        {on("integrity", root), false},
        {on("integrity", on("luks", root)), true},
        {on("luks", on("verity", root)), true},
        {on("unknown", root), std::nullopt},
        {on("luks", root) + ',' + on("disk", member), std::nullopt},
        {on("luks", member) + ',' + on("disk", root), std::nullopt},
        {on("luks", member) + ',' + on("luks", root), true},
        {on("disk", btrfsRoot("dm-0")) + ',' + addedDisk, std::nullopt},
        {on("disk", btrfsRoot("dm-0")), std::nullopt},
        {on("disk", btrfsRoot("dm-2")) + ',' + on("disk", on("dm-3", "")), true},
    };
    for (const auto& [devices, expected] : cases)
        EXPECT_EQ(SystemProtections::isDiskEncrypted(answering(R"({"blockdevices": [)" + devices + "]}"), {},
                                                     blockDevices.path(), btrfs.path()),
                  expected)
            << devices.toStdString();
}

TEST(SystemProtections, DecidesOnTheFirewallOnlyWithEvidence) {
    // As systemctl shows a unit, with the moments in µs at which it last became active and inactive.
    const auto unit = [](const char* load, const char* state, int activeSince = 0, int inactiveSince = 0) {
        // Left at zero, a time says that the unit has never entered that state.
        return "ActiveEnterTimestampMonotonic=" + QByteArray::number(activeSince) + "\nActiveState=" + state +
               "\nInactiveEnterTimestampMonotonic=" + QByteArray::number(inactiveSince) +
               "\nLoadState=" + load + '\n';
    };
    const QByteArray absent = unit("not-found", "inactive");
    const QByteArray active = unit("loaded", "active", 5'000'000);
    const QByteArray inactive = unit("loaded", "inactive");
    const QByteArray starting = unit("loaded", "activating");
    // Started or stopped after ufw's unit became active, or before.
    const QByteArray flushed = unit("loaded", "inactive", 7'000'000, 9'000'000);
    const QByteArray stoppedLater = unit("loaded", "inactive", 1'000'000, 9'000'000);
    const QByteArray stoppedEarlier = unit("loaded", "inactive", 1'000'000, 2'000'000);
    // Without times, ufw can't be compared with a loaded nftables unit, so the answer stays open.
    // It is true if the other units are absent and there is nothing to compare.
    const QByteArray activeSinceUnknown = "LoadState=loaded\nActiveState=active\n";
    // The units are firewalld, ufw, nftables and netfilter-persistent.
    const std::tuple<QByteArrayList, const char*, std::optional<bool>> cases[] = {
        {{active, absent, absent, absent}, "", true},
        {{active, active, absent, absent}, "ENABLED=no", true},
        {{inactive, absent, absent, absent}, "", false},
        {{inactive, active, inactive, inactive}, "# ENABLED=no\nENABLED=yes", true},
        {{absent, active, inactive, absent}, "ENABLED='no'", false},
        {{absent, active, absent, absent}, "", std::nullopt},
        {{inactive, inactive, absent, absent}, "ENABLED=yes", std::nullopt},
        {{starting, absent, absent, absent}, "", std::nullopt},
        {{absent, absent, absent, absent}, "ENABLED=yes", std::nullopt},
        {{absent, active, active, absent}, "ENABLED=no", std::nullopt},
        {{absent, active, active, absent}, "ENABLED=yes", std::nullopt},
        {{inactive, absent, inactive, active}, "", std::nullopt},
        {{active, absent, active, active}, "", true},
        {{absent, active, flushed, absent}, "ENABLED=yes", std::nullopt},
        {{absent, active, absent, flushed}, "ENABLED=yes", std::nullopt},
        {{inactive, active, stoppedLater, inactive}, "ENABLED=yes", std::nullopt},
        {{inactive, active, stoppedEarlier, stoppedEarlier}, "ENABLED=yes", true},
        {{absent, activeSinceUnknown, inactive, absent}, "ENABLED=yes", std::nullopt},
        {{absent, activeSinceUnknown, absent, absent}, "ENABLED=yes", true},
    };
    const TemporaryFolder folder;
    // Each unit's text ends with a line break, so joining them with another leaves an empty line
    // between units, as systemctl does. An active firewalld decides alone; otherwise ufw needs
    // both its unit and its settings to agree. The settings file is written anew for each case.
    for (const auto& [units, settings, expected] : cases)
        EXPECT_EQ(SystemProtections::isFirewallEnabled(answering(units.join('\n')), {},
                                                       folder.file("ufw.conf", settings)),
                  expected)
            << units.join().toStdString() << settings;
}

} // namespace
} // namespace nelm
