// The phases of the demonstration's simulated cleanup.
#pragma once

namespace nelm {

enum class ScanPhase { idle, scanning, cancelled, results, review, completed };

} // namespace nelm
