#include "Platform/SystemProtections.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace nelm {
namespace {

ToolRunner answering(const QByteArray& output) {
    return [=](const Tool&, std::stop_token) { return Tool::Outcome{0, output}; };
}

TEST(SystemProtections, CallsTheDiskEncryptedOnlyWhenAllOfTheRootIs) {
    const QByteArray root = R"({"type": "lvm", "mountpoints": ["/home", "/"]})";
    const auto on = [](const QByteArray& type, const QByteArray& child) -> QByteArray {
        return R"({"type": ")" + type + R"(", "mountpoints": [null], "children": [)" + child + "]}";
    };
    const std::pair<QByteArray, std::optional<bool>> cases[] = {
        {on("disk", on("crypt", root)), true},
        {R"({"type": "crypt", "mountpoints": ["/"]})", true},
        {on("disk", root) + R"(, {"type": "crypt", "mountpoints": ["/data"]})", false},
        {on("crypt", root) + ',' + on("disk", root), std::nullopt},
        {on("crypt", ""), std::nullopt},
        {on("crypt", root).chopped(3), std::nullopt},
    };
    for (const auto& [devices, expected] : cases)
        EXPECT_EQ(SystemProtections::isDiskEncrypted(answering(R"({"blockdevices": [)" + devices + "]}"), {}),
                  expected)
            << devices.toStdString();
}

TEST(SystemProtections, DecidesOnTheFirewallOnlyWithEvidence) {
    const QByteArray absent = "LoadState=not-found\nActiveState=inactive\n";
    const QByteArray active = "LoadState=loaded\nActiveState=active\n";
    const QByteArray inactive = "LoadState=loaded\nActiveState=inactive\n";
    const QByteArray starting = "LoadState=loaded\nActiveState=activating\n";
    const std::tuple<QByteArray, QByteArray, const char*, std::optional<bool>> cases[] = {
        {active, absent, "", true},
        {active, active, "ENABLED=no", true},
        {inactive, absent, "", false},
        {inactive, active, "# ENABLED=no\nENABLED=yes", true},
        {absent, active, "ENABLED='no'", false},
        {absent, active, "", std::nullopt},
        {inactive, inactive, "ENABLED=yes", std::nullopt},
        {starting, absent, "", std::nullopt},
        {absent, absent, "ENABLED=yes", std::nullopt},
    };
    const TemporaryFolder folder;
    for (const auto& [firewalld, ufw, settings, expected] : cases)
        EXPECT_EQ(SystemProtections::isFirewallEnabled(answering(firewalld + '\n' + ufw), {},
                                                       folder.file("ufw.conf", settings)),
                  expected)
            << firewalld.toStdString() << ufw.toStdString() << settings;
}

} // namespace
} // namespace nelm
