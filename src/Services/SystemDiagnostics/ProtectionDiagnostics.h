// Finds out which of the system's protections are on, without changing any.
#pragma once

#include "Models/DiagnosticCheck.h"
#include "Platform/Tool.h"

namespace nelm::ProtectionDiagnostics {

// Always "filevault", "gatekeeper", "firewall" and "updates". Waits for up to three tools, so it belongs in
// a background task. A stop doesn't throw: it leaves the remaining checks unverified.
std::vector<DiagnosticCheck> checks(const std::stop_token& stop = {}, const ToolRunner& run = runTool);

} // namespace nelm::ProtectionDiagnostics
