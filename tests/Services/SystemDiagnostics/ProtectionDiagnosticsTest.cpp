/*
 * Checks how the output and exit codes of system tools become the four protection states, using a
 * fake runner in the first test and a stop requested in advance in the second. statesOf reduces
 * each check to its id and state, so one comparison covers both values and their order.
 */
#include "Services/SystemDiagnostics/ProtectionDiagnostics.h"

#include "Platform/SystemVersion.h"

#include <QStringList>

#include <gmock/gmock.h>

namespace nelm {
namespace {

using testing::ElementsAre;

QStringList statesOf(const std::vector<DiagnosticCheck>& checks) {
    QStringList states;
    for (const DiagnosticCheck& check : checks)
        states.append(check.id + ": " + check.state);
    return states;
}

TEST(ProtectionDiagnostics, DecidesEachCheckFromItsOwnTool) {
    const auto checks = ProtectionDiagnostics::checks({}, [](const Tool& tool, std::stop_token) {
        // The root is mounted straight from a disk with no encrypted layer in between, which reads
        // as encryption being off.
        if (tool.executable.filename() == "lsblk")
            return Tool::Outcome{0, R"({"blockdevices": [{"type": "disk", "mountpoints": ["/"]}]})"};
        if (tool.executable.filename() == "spctl")
            return Tool::Outcome{0, "assessments enabled\n"};
        // The text says active, but with exit code 1 the firewall is still expected to stay
        // unverified.
        return Tool::Outcome{1, QByteArray("ActiveState=active\n\n").repeated(4)};
    });

    EXPECT_THAT(statesOf(checks), ElementsAre("filevault: Desactivat", "gatekeeper: Activat",
                                              "firewall: No verificat", "updates: Revisió als ajustos"));
    EXPECT_TRUE(checks.back().detail.startsWith("Sistema instal·lat: " + systemVersion() + ". La "));
}

TEST(ProtectionDiagnostics, LeavesEverythingUnverifiedOnceStopped) {
    std::stop_source stop;
    stop.request_stop();
    EXPECT_THAT(statesOf(ProtectionDiagnostics::checks(stop.get_token())),
                ElementsAre("filevault: No verificat", "gatekeeper: No verificat", "firewall: No verificat",
                            "updates: Revisió als ajustos"));
}

} // namespace
} // namespace nelm
