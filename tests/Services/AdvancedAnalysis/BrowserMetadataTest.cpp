/*
 * Builds small browser profiles and checks which items are listed, with what sizes, and when the
 * inspection refuses or stops. The listing is compared as a whole, in order, so an extra item
 * fails the test as surely as a missing one.
 */
#include "Services/AdvancedAnalysis/BrowserMetadata.h"

#include "Platform/Cancelled.h"
#include "support/Maintenance.h"
#include "support/TemporaryFolder.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

namespace nelm {
namespace {

using testing::_;
using testing::FieldsAre;

TEST(BrowserMetadata, ListsKnownFilesAndFoldersWithTheSizesItCanCount) {
    const TemporaryFolder profile;
    const Path history = profile.file("History", "123");
    const Path cookies = profile.file("Network/Cookies", "1");
    profile.file("Cache/a", "12345");
    profile.file("Unknown");
    // Makes 10,001 entries, too many to be counted, so the size is expected to be absent. Hard
    // links spare writing that many files.
    for (int index = 0; index <= 10'000; ++index)
        create_hard_link(history, profile.folder("cache2") / std::to_string(index));
    // The link must not lead to a second entry; the cookies appear once, under their real path.
    create_symlink(cookies, profile / "Cookies");
    // A pipe under a known name is left out.
    ASSERT_EQ(::mkfifo((profile / "Sessions").c_str(), 0600), 0);

    EXPECT_THAT(BrowserMetadata::inspect(profile.path()),
                testing::ElementsAre(FieldsAre(history, "Historial", 3, _),
                                     FieldsAre(cookies, "Cookies", 1, _),
                                     FieldsAre(profile / "Cache", "Memòria cau", 5, _),
                                     FieldsAre(profile / "cache2", "Memòria cau", std::nullopt, _)));
}

TEST(BrowserMetadata, RefusesWhatIsNoProfileAndStopsWhenCancelled) {
    const TemporaryFolder folder;
    // Makes a real folder reachable through a linked parent, which is refused as protected rather
    // than unavailable.
    create_symlink(folder.folder("real/profile").parent_path(), folder / "link");
    const std::pair<Path, MaintenanceError> cases[] = {
        {folder.file("file"), MaintenanceError::protected_},
        {folder / "link/profile", MaintenanceError::protected_},
        {folder / "gone", MaintenanceError::unavailable},
    };
    for (const auto& [url, error] : cases)
        EXPECT_EQ(refusalOf([&url = url] { BrowserMetadata::inspect(url); }), error) << url;

    std::stop_source source;
    // Requested beforehand, so the outcome does not depend on timing.
    source.request_stop();
    EXPECT_THROW(BrowserMetadata::inspect(folder.path(), source.get_token()), Cancelled);
}

} // namespace
} // namespace nelm
