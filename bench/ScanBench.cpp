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

// Laid out like the packages that a JavaScript project installs: about 5,000 folders of a few small files
// each, 3 to 8 levels deep, some packages with packages of their own inside.
struct ManyFolders {
    ManyFolders() {
        const Path modules = folder.folder("node_modules");
        for (int number = 0; folders < folderCount; ++number)
            addPackage(modules / ("package-" + std::to_string(number)), 2);
        ::sync();
    }

    void addPackage(const Path& package, int level) {
        addFolder(package);
        for (const char* name : {"package.json", "README.md", "LICENSE", "index.js"})
            addFile(package / name);
        std::vector<std::string> inner{"lib", "dist", "src", "test", "types", "es", "cjs", "build", "utils"};
        std::shuffle(inner.begin(), inner.end(), random);
        inner.resize(between(0, 3));
        for (const std::string& name : inner) {
            addFolder(package / name);
            for (int number = between(3, 22); number > 0; --number)
                addFile(package / name / ("module-" + std::to_string(number) + ".js"));
            if (level < 7 && between(0, 9) < 4) {
                addFolder(package / name / "internal");
                for (int number = between(2, 14); number > 0; --number)
                    addFile(package / name / "internal" / ("part-" + std::to_string(number) + ".js"));
            }
        }
        if (level < 6 && between(0, 3) == 0) {
            addFolder(package / "node_modules");
            for (int number = between(1, 4); number > 0; --number)
                addPackage(package / "node_modules" / ("dependency-" + std::to_string(number)), level + 2);
        }
    }

    int between(int least, int most) { return std::uniform_int_distribution(least, most)(random); }

    void addFolder(const Path& path) {
        std::filesystem::create_directory(path);
        ++folders;
    }

    void addFile(const Path& path) {
        // Mostly a few hundred bytes, now and then tens of thousands.
        const auto size = std::min(60'000.0, std::lognormal_distribution(6.5, 1.2)(random));
        std::ofstream(path) << std::string(static_cast<std::size_t>(size), 'x');
        ++files;
    }

    static constexpr int folderCount = 5'000;
    std::mt19937 random;
    TemporaryFolder folder;
    int folders = 0;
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

QStringList gduArguments(const Path& folder = root()) {
    return {"--non-interactive", "--no-progress", Display::path(folder)};
}

const Figure againstGdu("scan_vs_gdu", [] { return againstProgram("gdu", gduArguments()); });

// A user's first analysis after opening nelm: each side is a new process, and they take turns.
double firstScanAgainstGdu(const Path& folder, int files) {
    const Seconds first = timeOfProgram(QCoreApplication::applicationDirPath() + "/first_scan",
                                        {Display::path(folder), QString::number(files)});
    return first / timeOfProgram("gdu", gduArguments(folder));
}

const Figure firstAgainstGdu("first_scan_vs_gdu", [] { return firstScanAgainstGdu(root(), tree().files); });

const Figure manyFoldersAgainstGdu("first_scan_many_folders_vs_gdu", [] {
    static const ManyFolders fixture;
    return firstScanAgainstGdu(fixture.folder.path(), fixture.files);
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
