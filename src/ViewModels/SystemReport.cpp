/*
 * Derives proposals and short sentences from the findings of an analysis. The constructor stores
 * the findings in the base class, then passes them through the propose functions, which append to
 * one list; their order there is the order that readers of the report see. The two sentence
 * methods work on demand: `favorable` reads the findings again, while `recommendations` reads the
 * finished proposals. Proposal ids are built from fixed words, encoded roots and the ids of groups
 * or checks, so that a selection can refer to a proposal by its id.
 */
#include "ViewModels/SystemReport.h"

#include "ViewModels/PathText.h"

#include <string_view>
#include <unordered_set>

namespace nelm {
namespace {

using Action = AnalysisProposal::Action;
using Proposals = std::vector<AnalysisProposal>;

constexpr Bytes largeItemBytes = 1'000'000'000;
constexpr double comfortableFreeShare = 0.1;

// A total of zero means no usable reading: it doesn't count as short, and the division is skipped.
// With 50 GB free of 1000 GB the share is 0.05, which is short; 100 GB gives exactly 0.1, which
// isn't.
bool isShortOfSpace(const ReportFindings& findings) {
    return findings.total > 0 &&
           static_cast<double>(findings.free) / static_cast<double>(findings.total) < comfortableFreeShare;
}

// Without resource readings no pressure matches, so neither the memory proposal nor the favourable
// sentence appears.
bool hasPressure(const ReportFindings& findings, const char* pressure) {
    return findings.resources && findings.resources->pressure == pressure;
}

void proposeSpace(const ReportFindings& findings, Proposals& proposals) {
    if (isShortOfSpace(findings))
        proposals.push_back(
            {.id = "disk",
             .title = tr("El disc té poc espai lliure"),
             .detail = tr(
                 "Queda menys del 10 % disponible. Revisa què ocupa espai abans de decidir què conservar."),
             .action = Action::storage});
}

AnalysisProposal largeApplications(const Path& root, std::vector<RealItem> items) {
    return {
        .id = "apps:" + PathText::encode(root),
        .title = tr("Revisa les aplicacions que ocupen més espai"),
        .detail = tr(
            "Aplicacions d’1 GB o més. nelm no sap si les fas servir: decideix si en necessites totes abans de desinstal·lar-ne cap."),
        .action = Action::applications,
        .items = std::move(items),
        .root = root};
}

AnalysisProposal largeFiles(const Path& root, std::vector<RealItem> items) {
    return {.id = "large:" + PathText::encode(root),
            .title = tr("Fitxers grans per revisar"),
            .detail = tr(
                "Fitxers d’1 GB o més. La mida no vol dir que sobrin; tria només els que ja no necessitis."),
            .action = Action::files,
            .items = std::move(items),
            .root = root};
}

void proposeLargeItems(const ReportFindings& findings, Proposals& proposals) {
    // Scans can overlap; a path counts only in the first that holds it.
    std::unordered_set<std::string_view> seen;
    // The views in `seen` point into the items' own paths, which the snapshots in `findings` keep
    // alive throughout the loop.
    for (const SharedSnapshot& snapshot : findings.snapshots) {
        std::vector<RealItem> applications;
        std::vector<RealItem> files;
        for (const RealItem& item : snapshot->items) {
            // The path is recorded before the size is tested, so a small item also claims its
            // path. If the first scan holds it with 0.9 GB and a later one with 2 GB, it isn't
            // proposed at all.
            if (!seen.insert(item.url.native()).second || item.bytes < largeItemBytes)
                continue;
            // Files are listed whether or not they can be selected; an application that can't be
            // selected is left out.
            if (!item.isApplication)
                files.push_back(item);
            else if (item.selectable())
                applications.push_back(item);
        }
        // One snapshot may yield both proposals, which share a root; the prefix of the id keeps
        // them apart.
        if (!applications.empty())
            proposals.push_back(largeApplications(snapshot->root, std::move(applications)));
        if (!files.empty())
            proposals.push_back(largeFiles(snapshot->root, std::move(files)));
    }
}

// Makes one proposal for each group, whatever its size. The root is part of the id, so equal group
// ids under two roots stay distinct.
void proposeCopies(const ReportFindings& findings, Proposals& proposals) {
    for (const auto& [root, result] : findings.duplicateResults)
        for (const DuplicateSet& group : result.groups)
            proposals.push_back(
                {.id = "copies:" + PathText::encode(root) + group.id,
                 .title = tr("Còpies amb el mateix contingut"),
                 .detail = tr(
                     "Contingut igual en el moment de l’anàlisi. Revisa les ubicacions i conserva les còpies que necessitis."),
                 .action = Action::files,
                 .items = group.items,
                 .root = root});
}

void proposeMemory(const ReportFindings& findings, Proposals& proposals) {
    if (hasPressure(findings, "Advertència") || hasPressure(findings, "Crítica"))
        proposals.push_back(
            {.id = "memory",
             .title = tr("La memòria està sota pressió"),
             .detail = tr(
                 "macOS informa de pressió elevada. Revisa els gràfics i les apps obertes; una lectura puntual no demostra un problema sostingut."),
             .action = Action::performance});
}

void proposeProtections(const ReportFindings& findings, Proposals& proposals) {
    // The state is matched as exact text. A check that is neither "Desactivat" here nor "Activat"
    // in `favorable` is mentioned by neither.
    for (const DiagnosticCheck& check : findings.protections)
        if (check.state == "Desactivat")
            proposals.push_back(
                {.id = check.id,
                 .title = check.title,
                 .detail = tr(
                     "La consulta indica que aquesta protecció està desactivada. Pots revisar-ne la configuració als ajustos de macOS."),
                 .action = Action::protection,
                 .settings = check.settings});
}

} // namespace

// The base is built before the body runs, so the calls read the stored findings through `*this`;
// the parameter has been moved from by then.
SystemReport::SystemReport(ReportFindings findings) : ReportFindings(std::move(findings)) {
    proposeSpace(*this, proposals_);
    proposeLargeItems(*this, proposals_);
    proposeCopies(*this, proposals_);
    proposeMemory(*this, proposals_);
    proposeProtections(*this, proposals_);
}

QStringList SystemReport::favorable() const {
    QStringList sentences;
    // The total is tested here too, because `isShortOfSpace` also answers false when the total is
    // unknown.
    if (total > 0 && !isShortOfSpace(*this))
        sentences += tr("El volum d’inici té almenys un 10 % d’espai disponible.");
    if (hasPressure(*this, "Normal"))
        sentences += tr("La pressió de memòria és normal en aquesta lectura.");
    for (const DiagnosticCheck& check : protections)
        if (check.state == "Activat")
            sentences += check.title + ": " + check.state;
    return sentences;
}

QStringList SystemReport::recommendations() const {
    // The result is never empty, so a caller can list it without handling that case.
    if (proposals_.empty())
        return {tr(
            "No s’han detectat propostes de millora amb les dades disponibles. Consulta què s’ha pogut revisar.")};
    QStringList sentences;
    for (const AnalysisProposal& proposal : proposals_)
        sentences += proposal.title + ". " + proposal.detail;
    return sentences;
}

} // namespace nelm
