#include "Platform/SystemProtections.h"

#include "Platform/ShellVariables.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <set>

namespace nelm::SystemProtections {
namespace {

enum class Firewall { absent, on, off, undecided };

// One answer for each way down from a disk to the root: a volume can span several disks.
void findRoot(const QJsonArray& devices, bool belowEncryption, std::set<bool>& answers) {
    for (const QJsonValue device : devices) {
        const bool encrypted = belowEncryption || device["type"] == "crypt";
        if (device["mountpoints"].toArray().contains("/"))
            answers.insert(encrypted);
        findRoot(device["children"].toArray(), encrypted, answers);
    }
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

} // namespace

std::optional<bool> isDiskEncrypted(const ToolRunner& run, const std::stop_token& stop) {
    // Loop devices (major 7) are left out: a desktop can have enough of them to fill the output.
    const Tool listing{"/bin/lsblk", {"--json", "--exclude", "7", "--output", "NAME,TYPE,MOUNTPOINTS"}};
    const auto document = QJsonDocument::fromJson(textOf(run(listing, stop)).value_or(QString()).toUtf8());
    std::set<bool> answers;
    findRoot(document["blockdevices"].toArray(), false, answers);
    return answers.size() == 1 ? std::optional(*answers.begin()) : std::nullopt;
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
    const Tool query{"/bin/systemctl",
                     {"show", "--property=LoadState,ActiveState", "firewalld.service", "ufw.service"}};
    const QStringList units = textOf(run(query, stop)).value_or(QString()).split("\n\n");
    if (units.size() != 2)
        return std::nullopt;
    const std::set states{stateOfUnit(units[0]), stateOfUfw(stateOfUnit(units[1]), ufwSettings)};
    if (states.contains(Firewall::on))
        return true;
    if (states.contains(Firewall::off) && !states.contains(Firewall::undecided))
        return false;
    return std::nullopt;
}

} // namespace nelm::SystemProtections
