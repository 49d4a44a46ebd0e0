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

// Files of one size whose contents differ from the first byte, `copied` of them written twice.
struct Contents {
    Contents(int distinct, int copied) {
        std::string content(fileBytes, '\0');
        std::ranges::generate(content, std::mt19937());
        for (int index = 0; index < distinct; ++index) {
            std::ranges::rotate(content, content.begin() + 1);
            const auto write = [&](const char* copy) {
                files << Display::path(folder.file(Path(copy) / std::to_string(index), content));
            };
            write("first");
            if (index < copied)
                write("second");
        }
        // Writing back in the background would slow whichever side ran first.
        ::sync();
    }

    TemporaryFolder folder;
    QStringList files;
};

const Contents& pairs() {
    static const Contents fixture(pairCount, pairCount);
    return fixture;
}

constexpr int sameSizeFiles = 128;
constexpr int sameSizePairs = 4;

// Most files of a size have no twin, which their first bytes show.
const Contents& sameSize() {
    static const Contents fixture(sameSizeFiles - sameSizePairs, sameSizePairs);
    return fixture;
}

// The scan is included, since the other programs have to find or open the files too.
Seconds timeOfFinder(const Contents& contents, std::size_t pairs) {
    const Path& root = contents.folder.path();
    return timeOf([&] {
        const auto snapshot =
            RealAnalyzer::scan(root, AnalysisKind::folder, std::nullopt, RealAnalyzer::maximumEntries, {});
        const auto result = DuplicateAnalyzer::find(snapshot, snapshot.bytes());
        ensure(result.groups.size() == pairs && result.skipped == 0, "every pair to be found");
    });
}

Seconds timeOfJdupes(const Contents& contents) {
    return timeOfProgram("jdupes", {"--quiet", "--recurse", Display::path(contents.folder.path())});
}

const Figure againstSha256("duplicates_vs_sha256", [] {
    return timeOfFinder(pairs(), pairCount) /
           timeOfProgram("openssl", QStringList{"dgst", "-sha256"} + pairs().files);
});

const Figure againstJdupes("duplicates_vs_jdupes",
                           [] { return timeOfFinder(pairs(), pairCount) / timeOfJdupes(pairs()); });

const Figure sameSizeAgainstJdupes("duplicates_same_size_vs_jdupes", [] {
    return timeOfFinder(sameSize(), sameSizePairs) / timeOfJdupes(sameSize());
});

} // namespace
} // namespace nelm
