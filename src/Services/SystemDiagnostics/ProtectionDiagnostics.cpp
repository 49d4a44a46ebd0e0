/*
 * Asks in turn whether disk encryption, application assessment and the firewall are on, turns each
 * answer into display text, and pairs it with an explanation and a link into the system settings.
 * The fourth entry, on updates, queries no tool: it shows the installed version and leaves the
 * rest to the settings.
 */
#include "Services/SystemDiagnostics/ProtectionDiagnostics.h"

#include "Models/Localized.h"
#include "Platform/SystemProtections.h"
#include "Platform/SystemVersion.h"

namespace nelm::ProtectionDiagnostics {
namespace {

// An empty answer has a text of its own, so a check without a result never reads as a protection
// that is off.
QString state(std::optional<bool> isOn) {
    if (!isOn)
        return "No verificat";
    return *isOn ? "Activat" : "Desactivat";
}

// The pane may carry an anchor after a question mark, as the one for FileVault does.
QString settingsLink(const QString& pane) {
    return "x-apple.systempreferences:" + pane;
}

} // namespace

std::vector<DiagnosticCheck> checks(const std::stop_token& stop, const ToolRunner& run) {
    // The three queries run one after another on the calling thread, so their waiting times add
    // up.
    const QString encryption = state(SystemProtections::isDiskEncrypted(run, stop));
    const QString assessment = state(SystemProtections::isAssessmentEnabled(run, stop));
    const QString firewall = state(SystemProtections::isFirewallEnabled(run, stop));
    return {
        {"filevault", tr("FileVault"), encryption,
         tr("Xifrat del disc. La consulta pot estar limitada pels permisos."),
         settingsLink("com.apple.preference.security?FileVault")},
        {"gatekeeper", tr("Gatekeeper"), assessment,
         tr("Valor retornat per l’eina de macOS; no és una anàlisi antivirus."),
         settingsLink("com.apple.preference.security")},
        {"firewall", tr("Firewall"), firewall,
         tr("Tallafoc d’aplicacions de macOS. nelm no en modifica la configuració."),
         settingsLink("com.apple.Network-Settings.extension")},
        {"updates", tr("Actualitzacions de macOS"), "Revisió als ajustos",
         tr("Sistema instal·lat: %1. La disponibilitat d’actualitzacions es consulta als ajustos natius.")
             .arg(systemVersion()),
         settingsLink("com.apple.Software-Update-Settings.extension")},
    };
}

} // namespace nelm::ProtectionDiagnostics
