// What the workbench and its analysis run reach outside themselves; by default, the real machine.
#pragma once

#include "Platform/Tool.h"
#include "Services/AdvancedAnalysis/DuplicateAnalyzer.h"
#include "Services/DiskAnalysis.h"
#include "Services/RealMaintenance/RealAnalyzer.h"
#include "Services/SystemDiagnostics/ResourceMonitor.h"

namespace nelm {

struct WorkbenchDependencies {
    Path home = MaintenancePolicy::userHome();
    Path applications = "/Applications";
    std::function<decltype(DiskAnalysis::targets)> targets = DiskAnalysis::targets;
    std::function<decltype(RealAnalyzer::scan)> scan = RealAnalyzer::scan;
    std::function<decltype(DuplicateAnalyzer::find)> findDuplicates = DuplicateAnalyzer::find;
    ToolRunner runTool = nelm::runTool;
    std::shared_ptr<ResourceMonitor> monitor = std::make_shared<ResourceMonitor>();
    std::chrono::milliseconds monitoringPause = std::chrono::seconds(2);
};

} // namespace nelm
