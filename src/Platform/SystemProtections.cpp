#include "Platform/SystemProtections.h"

#include "Platform/KernelText.h"
#include "Platform/ShellVariables.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <filesystem>
#include <set>

namespace nelm::SystemProtections {
namespace {

enum class Firewall { absent, on, off, undecided };

struct Device {
    QString name; // the kernel's
    bool showsRoot = false;
    QString fileSystem; // its UUID
    std::optional<bool> isEncrypted;
};

// lsblk also gives the type "crypt" to mappings that only check what they read.
std::optional<bool> encrypts(const QJsonValue& device, const Path& blockDevices) {
    if (device["type"] != "crypt")
        return false;
    const std::string uuid =
        KernelText::read(blockDevices / device["kname"].toString().toStdString() / "dm/uuid");
    if (uuid.empty())
        return std::nullopt;
    return !uuid.starts_with("CRYPT-VERITY") && !uuid.starts_with("CRYPT-INTEGRITY");
}

// A device appears once for each way down to it: a volume can span several disks.
void collect(const QJsonArray& level, std::optional<bool> above, const Path& blockDevices,
             std::vector<Device>& devices) {
    for (const QJsonValue device : level) {
        const std::optional<bool> own = encrypts(device, blockDevices);
        const std::optional<bool> isEncrypted = above == true || own == false ? above : own;
        devices.push_back({device["kname"].toString(), device["mountpoints"].toArray().contains("/"),
                           device["uuid"].toString(), isEncrypted});
        collect(device["children"].toArray(), isEncrypted, blockDevices, devices);
    }
}

// The kernel names of the devices of the btrfs file system that holds `device`; none when it is not btrfs.
std::set<QString> btrfsMembers(const QString& device, const Path& fileSystems) {
    std::error_code error;
    for (std::filesystem::directory_iterator fileSystem(fileSystems, error);
         !error && fileSystem != std::filesystem::end(fileSystem); fileSystem.increment(error)) {
        std::set<QString> members;
        std::error_code unreadable;
        for (std::filesystem::directory_iterator member(fileSystem->path() / "devices", unreadable);
             !unreadable && member != std::filesystem::end(member); member.increment(unreadable))
            members.insert(QString::fromStdString(member->path().filename()));
        if (members.contains(device))
            return members;
    }
    return {};
}

Firewall stateOfUnit(const QString& properties) {
    const QStringList lines = properties.split('\n');
    if (lines.contains("ActiveState=active"))
        return Firewall::on;
    if (lines.contains("LoadState=not-found"))
        return Firewall::absent;
    if (lines.contains("ActiveState=inactive") || lines.contains("ActiveState=failed"))
        return Firewall::off;
    return Firewall::undecided;
}

// The unit of ufw is active even when ufw is switched off, and can be inactive just after it is switched on.
Firewall stateOfUfw(Firewall unit, const Path& settings) {
    if (unit == Firewall::absent)
        return unit;
    const QString enabled = ShellVariables::read(settings, "ENABLED").value_or(QString()).toLower();
    if (enabled == "no")
        return Firewall::off;
    return enabled == "yes" && unit == Firewall::on ? Firewall::on : Firewall::undecided;
}

// One of a unit's properties that systemd gives as a number.
std::optional<qulonglong> numberOf(const QString& properties, const QString& name) {
    for (const QString& line : properties.split('\n'))
        if (line.startsWith(name + '=')) {
            bool isNumber = false;
            const qulonglong value = line.sliced(name.size() + 1).toULongLong(&isNumber);
            return isNumber ? std::optional(value) : std::nullopt;
        }
    return std::nullopt;
}

// Whether the unit has started or stopped after `moment`, or may have. The times are in microseconds on
// the monotonic clock, and 0 for never.
bool changedSince(const QString& properties, std::optional<qulonglong> moment) {
    if (stateOfUnit(properties) == Firewall::absent)
        return false;
    const auto started = numberOf(properties, "ActiveEnterTimestampMonotonic");
    const auto stopped = numberOf(properties, "InactiveEnterTimestampMonotonic");
    return !moment || !started || !stopped || std::max(*started, *stopped) > *moment;
}

} // namespace

std::optional<bool> isDiskEncrypted(const ToolRunner& run, const std::stop_token& stop,
                                    const Path& blockDevices, const Path& btrfsFileSystems) {
    // Loop devices (major 7) are left out: a desktop can have enough of them to fill the output.
    const Tool listing{"/bin/lsblk",
                       {"--json", "--tree", "--exclude", "7", "--output", "KNAME,TYPE,UUID,MOUNTPOINTS"}};
    const auto document = QJsonDocument::fromJson(textOf(run(listing, stop)).value_or(QString()).toUtf8());
    std::vector<Device> devices;
    collect(document["blockdevices"].toArray(), false, blockDevices, devices);
    const auto root = std::ranges::find_if(devices, &Device::showsRoot);
    if (root == devices.end())
        return std::nullopt;

    // Of the members of a btrfs file system, only one shows the mount point, and one just added has no UUID
    // in what lsblk shows until udev looks at it again. The kernel knows them all.
    const std::set<QString> members = btrfsMembers(root->name, btrfsFileSystems);
    const auto isListed = [&](const QString& member) {
        return std::ranges::find(devices, member, &Device::name) != devices.end();
    };
    const auto disagrees = [&](const Device& device) {
        const bool isMember = members.contains(device.name) ||
                              (!device.fileSystem.isEmpty() && device.fileSystem == root->fileSystem);
        return (device.showsRoot || isMember) && device.isEncrypted != root->isEncrypted;
    };
    if (!std::ranges::all_of(members, isListed) || std::ranges::any_of(devices, disagrees))
        return std::nullopt;
    return root->isEncrypted;
}

std::optional<bool> isAssessmentEnabled(const ToolRunner& run, const std::stop_token& stop) {
    const QString output = textOf(run({"/usr/sbin/spctl", {"--status"}}, stop)).value_or(QString());
    if (output.contains("assessments enabled"))
        return true;
    if (output.contains("assessments disabled"))
        return false;
    return std::nullopt;
}

std::optional<bool> isFirewallEnabled(const ToolRunner& run, const std::stop_token& stop,
                                      const Path& ufwSettings) {
    const std::string properties =
        "--property=LoadState,ActiveState,ActiveEnterTimestampMonotonic,InactiveEnterTimestampMonotonic";
    const Tool query{"/bin/systemctl",
                     {"show", properties, "firewalld.service", "ufw.service", "nftables.service",
                      "netfilter-persistent.service"}};
    const QStringList units = textOf(run(query, stop)).value_or(QString()).split("\n\n");
    if (units.size() != 4)
        return std::nullopt;
    const Firewall firewalld = stateOfUnit(units[0]);
    // The last two load rules that only root can read, and may have flushed those of ufw.
    const auto loadsRules = [](const QString& unit) {
        return stateOfUnit(unit) != Firewall::absent && stateOfUnit(unit) != Firewall::off;
    };
    if (firewalld != Firewall::on && std::ranges::any_of(units.last(2), loadsRules))
        return std::nullopt;

    // Starting or stopping nftables or netfilter-persistent replaces or flushes every rule, ufw's too, while
    // ufw's unit stays active: its word holds only when it became active after both.
    const Firewall ufwUnit = stateOfUnit(units[1]);
    const auto ufwStarted = numberOf(units[1], "ActiveEnterTimestampMonotonic");
    const bool ufwOutdated =
        ufwUnit == Firewall::on && std::ranges::any_of(units.last(2), [&](const QString& unit) {
            return changedSince(unit, ufwStarted);
        });
    const std::set states{firewalld, ufwOutdated ? Firewall::undecided : stateOfUfw(ufwUnit, ufwSettings)};
    if (states.contains(Firewall::on))
        return true;
    if (states.contains(Firewall::off) && !states.contains(Firewall::undecided))
        return false;
    return std::nullopt;
}

} // namespace nelm::SystemProtections
