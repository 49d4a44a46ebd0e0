#include "Views/DiagnosticsViews/DashboardState.h"

#include "Platform/StoredFile.h"
#include "Services/DiskAnalysis.h"

namespace nelm {
namespace {

Panels::OpenOptions diskPanel(bool startupOnly) {
    const QString prompt = tr("Autoritza aquest disc");
    if (startupOnly)
        return {
            .title = tr("Accés al disc d’inici"),
            .prompt = prompt,
            .message = tr("Aquest és el disc d’inici. Prem Autoritza aquest disc sense entrar en cap "
                          "carpeta. L’anàlisi només llegeix dades accessibles; no modifica res."),
            .startFolder = DiskAnalysis::startupDisk(),
        };
    return {
        .title = tr("Afegeix una unitat"),
        .prompt = prompt,
        .message = tr("Selecciona l’arrel d’una unitat local. Les carpetes concretes s’analitzen des de les "
                      "seccions Neteja i Espai."),
        .startFolder = "/Volumes",
    };
}

} // namespace

void DashboardState::startAnalysis() {
    if (env.work.hasStartupDiskAccess())
        env.work.analyze();
    else
        showAccess = true;
}

bool DashboardState::authorizeDisk(bool startupOnly) {
    const auto url = env.panels.open(diskPanel(startupOnly));
    if (!url)
        return false;
    if (startupOnly && *url != DiskAnalysis::startupDisk()) {
        diskAccessError = tr("Has triat una carpeta. Torna-ho a provar i autoritza el disc que apareix en "
                             "obrir el selector, sense entrar-hi.");
        return false;
    }
    diskAccessError = std::nullopt;
    return env.work.authorizeDisk(*url);
}

void DashboardState::export_(SharedReport report) {
    const auto url = env.panels.save({.proposedName = "nelm-informe.html", .contentType = "text/html"});
    if (!url)
        return;
    try {
        StoredFile::write(*url, report->html(includePaths).toUtf8(), StoredFile::Access::standard);
        exportError = std::nullopt;
    } catch (const std::system_error&) {
        exportError = tr("No s’ha pogut desar l’informe.");
    }
}

void DashboardState::openReview(SharedProposal proposal) {
    reviewing = std::move(proposal);
    showReview = true;
}

void DashboardState::closeReview() {
    showReview = false;
    reviewing = nullptr;
}

} // namespace nelm
