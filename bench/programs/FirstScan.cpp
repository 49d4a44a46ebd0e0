// Usage: first_scan FOLDER ITEMS
// Scans a folder once, as a user's first analysis after opening nelm, and fails unless it lists ITEMS files.
#include "Services/RealMaintenance/RealAnalyzer.h"

#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    using namespace nelm;
    if (argc != 3)
        return EXIT_FAILURE;
    const auto snapshot =
        RealAnalyzer::scan(argv[1], AnalysisKind::folder, std::nullopt, RealAnalyzer::maximumEntries, {});
    const bool whole = snapshot.complete && snapshot.items.size() == std::stoul(argv[2]);
    // Freeing the snapshot is no part of the scan.
    std::_Exit(whole ? EXIT_SUCCESS : EXIT_FAILURE);
}
