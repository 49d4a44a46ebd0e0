// Usage: first_scan FOLDER
// Scans a folder once, as a user's first analysis after opening nelm, and prints what it found.
#include "Services/RealMaintenance/RealAnalyzer.h"

#include <cstdlib>
#include <iostream>

int main(int, char** argv) {
    using namespace nelm;
    const auto snapshot =
        RealAnalyzer::scan(argv[1], AnalysisKind::folder, std::nullopt, RealAnalyzer::maximumEntries, {});
    std::cout << snapshot.items.size() << (snapshot.complete ? " complete" : " partial") << '\n';
    // Freeing the snapshot is no part of the scan, and the program ends here.
    std::cout.flush();
    std::_Exit(EXIT_SUCCESS);
}
