#include "Models/Display.h"
#include "Services/RealMaintenance/RealAnalyzer.h"
#include "support/Figure.h"
#include "support/TemporaryFolder.h"

#include <algorithm>
#include <fstream>
#include <random>

#include <malloc.h>
#include <unistd.h>

namespace nelm {
namespace {

constexpr int fileCount = 48'000;

// Ten folders of ten folders of ten folders, with the files in the innermost.
struct Tree {
    Tree() {
        std::mt19937 random;
        for (int number = 0; number < fileCount; ++number) {
            const auto level = [&](int divisor) {
                return Path("folder-" + std::to_string(number / divisor % 10));
            };
            folder.file(level(100) / level(10) / level(1) / ("document-" + std::to_string(number) + ".txt"),
                        std::string(random() % 1'000, 'x'));
        }
        ::sync();
    }

    TemporaryFolder folder;
};

const Path& root() {
    static const Tree fixture;
    return fixture.folder.path();
}

AnalysisSnapshot scanTree() {
    auto snapshot =
        RealAnalyzer::scan(root(), AnalysisKind::folder, std::nullopt, RealAnalyzer::maximumEntries, {});
    ensure(snapshot.complete && snapshot.items.size() == fileCount, "every file to be listed");
    return snapshot;
}

double megabytesOf(const std::string& label) {
    std::ifstream status("/proc/self/status");
    for (std::string word; status >> word && word != label;) {
    }
    double kibibytes = 0;
    ensure(static_cast<bool>(status >> kibibytes), "the memory figures to be readable");
    return kibibytes * 1'024 / 1e6;
}

double heapMegabytes() {
    const auto heap = ::mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / 1e6;
}

const Figure againstDu("scan_vs_du", [] {
    const Seconds reference = timeOfProgram("du", {"-sb", Display::path(root())});
    AnalysisSnapshot snapshot;
    return timeOf([&] { snapshot = scanTree(); }) / reference;
});

const Figure peakMemory("scan_peak_mb", [] {
    root();
    // Memory freed by earlier runs is used again without showing as resident. Trimming hands back only part
    // of it, so the heap in use is measured too and the larger growth counts.
    ::malloc_trim(0);
    ensure(static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5" << std::flush),
           "the peak to be reset");
    const double before = megabytesOf("VmRSS:");
    const double heapBefore = heapMegabytes();
    const auto snapshot = scanTree();
    return std::max(megabytesOf("VmHWM:") - before, heapMegabytes() - heapBefore);
});

} // namespace
} // namespace nelm
