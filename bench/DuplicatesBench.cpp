#include "Models/Display.h"
#include "Services/AdvancedAnalysis/DuplicateAnalyzer.h"
#include "Services/RealMaintenance/RealAnalyzer.h"
#include "support/Figure.h"
#include "support/TemporaryFolder.h"

#include <algorithm>
#include <random>

#include <unistd.h>

namespace nelm {
namespace {

constexpr int pairCount = 128;
constexpr Bytes fileBytes = 8'000'000;

struct Pairs {
    Pairs() {
        std::string content(fileBytes, '\0');
        std::ranges::generate(content, std::mt19937());
        for (int pair = 0; pair < pairCount; ++pair) {
            std::ranges::rotate(content, content.begin() + 1);
            for (const char* copy : {"first", "second"})
                files << Display::path(folder.file(Path(copy) / std::to_string(pair), content));
        }
        // Writing back in the background would slow whichever side ran first.
        ::sync();
    }

    TemporaryFolder folder;
    QStringList files;
};

const Pairs& pairs() {
    static const Pairs fixture;
    return fixture;
}

// The scan is included, since the other programs have to find or open the files too.
Seconds timeOfFinder() {
    const Path& root = pairs().folder.path();
    return timeOf([&] {
        const auto snapshot =
            RealAnalyzer::scan(root, AnalysisKind::folder, std::nullopt, RealAnalyzer::maximumEntries, {});
        const auto result = DuplicateAnalyzer::find(snapshot, snapshot.bytes());
        ensure(result.groups.size() == pairCount && result.skipped == 0, "every pair to be found");
    });
}

const Figure againstSha256("duplicates_vs_sha256", [] {
    return timeOfFinder() / timeOfProgram("openssl", QStringList{"dgst", "-sha256"} + pairs().files);
});

const Figure againstJdupes("duplicates_vs_jdupes", [] {
    return timeOfFinder() /
           timeOfProgram("jdupes", {"--quiet", "--recurse", Display::path(pairs().folder.path())});
});

} // namespace
} // namespace nelm
