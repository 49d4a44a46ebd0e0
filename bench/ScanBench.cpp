#include "Models/Display.h"
#include "Platform/Files.h"
#include "Services/RealMaintenance/RealAnalyzer.h"
#include "support/Figure.h"
#include "support/TemporaryFolder.h"

#include <QCoreApplication>

#include <algorithm>
#include <fstream>
#include <random>

#include <malloc.h>
#include <unistd.h>

namespace nelm {
namespace {

constexpr int entryCount = 48'000;

// The names and nesting of a system's headers, documentation, manual pages and translations, as often as it
// takes: a path's length and depth decide much of what an item costs. Each file holds a few hundred bytes.
struct Tree {
    Tree() {
        std::mt19937 random;
        const auto isListed = [](const Path& name, bool isFolder) {
            return !MaintenancePolicy::nameIsProtected(name.native(), AnalysisKind::folder) &&
                   !MaintenancePolicy::hasProtectedExtension(name.native()) &&
                   !(isFolder && Files::isPackage(name.native(), FileStatus{.mode = S_IFDIR}));
        };
        for (int copy = 0; entries < entryCount; ++copy) {
            const int before = entries;
            for (const Path source :
                 {"/usr/include", "/usr/share/doc", "/usr/share/man", "/usr/share/locale"}) {
                const Path target = folder / ("copy-" + std::to_string(copy)) / source.relative_path();
                std::filesystem::create_directories(target);
                auto walk = std::filesystem::recursive_directory_iterator(source);
                for (; walk != decltype(walk)() && entries < entryCount; ++walk) {
                    const Path made = target / walk->path().lexically_relative(source);
                    if (!isListed(walk->path().filename(), walk->is_directory())) {
                        walk.disable_recursion_pending();
                        continue;
                    }
                    ++entries;
                    if (walk->is_symlink()) {
                        std::filesystem::create_symlink(std::filesystem::read_symlink(*walk), made);
                    } else if (walk->is_directory()) {
                        std::filesystem::create_directory(made);
                    } else {
                        std::ofstream(made) << std::string(random() % 1'000, 'x');
                        ++files;
                    }
                }
            }
            ensure(entries > before, "system folders to copy");
        }
        ::sync();
    }

    TemporaryFolder folder;
    int entries = 0;
    int files = 0;
};

const Tree& tree() {
    static const Tree fixture;
    return fixture;
}

const Path& root() {
    return tree().folder.path();
}

AnalysisSnapshot scanTree() {
    auto snapshot =
        RealAnalyzer::scan(root(), AnalysisKind::folder, std::nullopt, RealAnalyzer::maximumEntries, {});
    ensure(snapshot.complete && std::ssize(snapshot.items) == tree().files, "every file to be listed");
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

// The snapshot outlives the timing, which leaves out freeing it.
double againstProgram(const QString& program, const QStringList& arguments) {
    const Seconds reference = timeOfProgram(program, arguments);
    AnalysisSnapshot snapshot;
    return timeOf([&] { snapshot = scanTree(); }) / reference;
}

const Figure againstDu("scan_vs_du", [] { return againstProgram("du", {"-sb", Display::path(root())}); });

QStringList gduArguments() {
    return {"--non-interactive", "--no-progress", Display::path(root())};
}

const Figure againstGdu("scan_vs_gdu", [] { return againstProgram("gdu", gduArguments()); });

// A user's first analysis after opening nelm: each side is a new process, and they take turns.
const Figure firstAgainstGdu("first_scan_vs_gdu", [] {
    const Seconds first = timeOfProgram(QCoreApplication::applicationDirPath() + "/first_scan",
                                        {Display::path(root()), QString::number(tree().files)});
    return first / timeOfProgram("gdu", gduArguments());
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
