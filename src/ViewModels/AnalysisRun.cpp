#include "ViewModels/AnalysisRun.h"

#include "Models/Display.h"
#include "Platform/Heap.h"
#include "Platform/Volumes.h"
#include "Services/SystemDiagnostics/ProtectionDiagnostics.h"

#include <algorithm>

namespace nelm::AnalysisRun {
namespace {

// The progress at which each step begins.
namespace Progress {
constexpr double resources = 0.1;
constexpr double firstTarget = 0.15;
constexpr double allTargets = 0.55; // shared between them
constexpr double applications = 0.75;
constexpr double duplicates = 0.82;
constexpr double protections = 0.9;
} // namespace Progress

QString nameOf(const Path& url) {
    return Display::path(url.filename());
}

bool listsApplications(const SharedSnapshot& snapshot) {
    return snapshot->kind == AnalysisKind::applications;
}

class Run {
public:
    explicit Run(const Request& request)
        : request_(request), machine_(request.dependencies), stop_(request.cancellation.get_token()) {}

    SharedReport perform(const std::stop_token& abandoned) {
        readResources();
        scanTargets(listTargets());
        scanApplications();
        compareCandidates();
        checkProtections(abandoned);
        if (stop_.stop_requested())
            return nullptr;
        findings_.date = now();
        return Heap::makeLarge<const SystemReport>(std::move(findings_));
    }

private:
    void addArea(const QString& title, const QString& detail, bool completed = false) {
        findings_.areas.push_back({.title = title, .detail = detail, .completed = completed});
    }

    void readResources() {
        request_.announce(tr("Recursos i volum d’inici"), Progress::resources);
        findings_.resources = machine_.monitor->sample();
        const auto capacity = Volumes::capacity(machine_.home).value_or(Volumes::Capacity());
        findings_.total = capacity.total;
        findings_.free = capacity.free;
        addArea(
            tr("Recursos"),
            tr("Volum d’inici, processador i memòria. Les mètriques no disponibles es mostren com a desconegudes."),
            true);
    }

    std::vector<DiskAnalysisTarget> listTargets() {
        std::vector<DiskAnalysisTarget> targets;
        for (const SharedFolder& disk : request_.disks)
            addTargets(disk->url(), targets);
        addArea(
            tr("Abast del disc"),
            tr("Unitats autoritzades. S’exclouen sistema, Library, núvol, còpies de seguretat, paquets protegits i fitxers solts de l’arrel del disc d’inici. Altres unitats requereixen autorització pròpia; cada arbre té un límit de 50.000 entrades. L’informe no inclou dades que macOS impedeixi llegir."));
        if (request_.disks.empty())
            addArea(tr("Disc d’inici"),
                    tr("No autoritzat: només s’han pogut consultar recursos i aplicacions accessibles."));
        return targets;
    }

    void addTargets(const Path& disk, std::vector<DiskAnalysisTarget>& targets) {
        try {
            // A volume mounted at the top of the startup disk is a target of both.
            for (const DiskAnalysisTarget& target : machine_.targets(disk))
                if (std::ranges::find(targets, target.url, &DiskAnalysisTarget::url) == targets.end())
                    targets.push_back(target);
        } catch (const std::exception&) {
            addArea(disk == DiskAnalysis::startupDisk() ? tr("Disc d’inici") : nameOf(disk),
                    tr("No s’ha pogut llegir aquesta unitat. Torna a autoritzar-la."));
        }
    }

    // Null when the scan fails.
    SharedSnapshot scan(const Path& root, AnalysisKind kind) {
        try {
            return findings_.snapshots.emplace_back(std::make_shared<const AnalysisSnapshot>(
                machine_.scan(root, kind, std::nullopt, RealAnalyzer::maximumEntries, request_.exclusions,
                              stop_, machine_.home)));
        } catch (const std::exception&) {
            return nullptr;
        }
    }

    void scanTargets(const std::vector<DiskAnalysisTarget>& targets) {
        for (std::size_t index = 0; index < targets.size() && !stop_.stop_requested(); ++index) {
            const auto& [url, kind] = targets[index];
            request_.announce(Display::path(url),
                              Progress::firstTarget + static_cast<double>(index) * Progress::allTargets /
                                                          static_cast<double>(targets.size()));
            const SharedSnapshot snapshot = scan(url, kind);
            if (!snapshot)
                addArea(nameOf(url), tr("No s’ha pogut completar la lectura."));
            else if (snapshot->complete)
                addArea(nameOf(url), tr("Lectura completada amb exclusions de protecció."), true);
            else
                addArea(nameOf(url), tr("Lectura parcial: consulta els elements omesos i les incidències."));
        }
    }

    void scanApplications() {
        if (stop_.stop_requested() || std::ranges::any_of(findings_.snapshots, listsApplications))
            return;
        const QString title = tr("Aplicacions");
        request_.announce(title, Progress::applications);
        const SharedSnapshot snapshot = scan(machine_.applications, AnalysisKind::applications);
        if (!snapshot)
            addArea(title, tr("Cal autoritzar la carpeta Aplicacions."));
        else if (snapshot->complete)
            addArea(title, tr("Inventari llegit; no s’infereix la freqüència d’ús."), true);
        else
            addArea(title, tr("Inventari parcial; hi ha paquets no accessibles."));
    }

    void compareCandidates() {
        std::vector<SharedSnapshot> candidates = findings_.snapshots;
        std::erase_if(candidates, listsApplications);
        if (candidates.empty())
            addArea(tr("Fitxers personals"),
                    tr("Sense anàlisi de contingut personal. Afegeix carpetes per ampliar l’abast."));
        for (const SharedSnapshot& candidate : candidates)
            if (!stop_.stop_requested())
                compare(*candidate, maximumComparedBytes / std::ssize(candidates));
    }

    void compare(const AnalysisSnapshot& candidate, Bytes budget) {
        request_.announce(tr("Comparant possibles duplicats"), Progress::duplicates);
        try {
            DuplicateResult result = machine_.findDuplicates(candidate, budget, stop_);
            const QString title = tr("Duplicats · %1").arg(nameOf(candidate.root));
            if (result.skipped == 0)
                addArea(
                    title,
                    tr("Comparació dels candidats accessibles completada. S’exclouen els fitxers protegits i les còpies entre carpetes autoritzades diferents."),
                    true);
            else
                addArea(
                    title,
                    tr("Comparació parcial: límit de lectura o fitxers no disponibles. No s’han comparat tots els candidats."));
            findings_.duplicateResults.push_back({candidate.root, std::move(result)});
        } catch (const std::exception&) {
            addArea(tr("Duplicats"), tr("No s’ha pogut completar la comparació."));
        }
    }

    void checkProtections(const std::stop_token& abandoned) {
        request_.announce(tr("Proteccions"), Progress::protections);
        if (stop_.stop_requested())
            return;
        findings_.protections = ProtectionDiagnostics::checks(abandoned, machine_.runTool);
        for (const DiagnosticCheck& check : findings_.protections)
            addArea(check.title, check.state + ". " + check.detail,
                    check.state == "Activat" || check.state == "Desactivat");
    }

    const Request& request_;
    const WorkbenchDependencies& machine_;
    std::stop_token stop_;
    ReportFindings findings_;
};

} // namespace

SharedReport perform(Request request, const std::stop_token& abandoned) {
    const std::stop_callback forward(abandoned, [&] { request.cancellation.request_stop(); });
    return Run(request).perform(abandoned);
}

} // namespace nelm::AnalysisRun
