// The outcome of one whole-machine analysis, with what follows from its findings.
#pragma once

#include "Models/AnalysisProposal.h"
#include "Models/ReportFindings.h"

namespace nelm {

// Shared as a constant: the proposals take a walk over every item, so they are worked out only once.
class SystemReport : public ReportFindings {
public:
    explicit SystemReport(ReportFindings findings);

    const std::vector<AnalysisProposal>& proposals() const { return proposals_; }
    // What is already fine.
    QStringList favorable() const;
    // One sentence for each proposal, or one that says there is none.
    QStringList recommendations() const;
    // A self-contained page. Without `includePaths`, an analysed folder is named by its kind of scan.
    QString html(bool includePaths) const;

private:
    std::vector<AnalysisProposal> proposals_;
};

using SharedReport = std::shared_ptr<const SystemReport>;
// Points into a report, and keeps it alive.
using SharedProposal = std::shared_ptr<const AnalysisProposal>;

} // namespace nelm
