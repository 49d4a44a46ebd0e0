/*
 * Checks that preferences reach the settings file, come back after a restart and fall back to
 * defaults when a stored value is unusable. A restart is imitated by building a second Launch, a
 * store with its preferences, on the same file.
 */
#include "Settings/Preferences.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace nelm {
namespace {

// store must come before preferences, which is built on a reference to it.
struct Launch {
    explicit Launch(const Path& file) : store(file) {}
    SettingsStore store;
    Preferences preferences{store};
};

auto storedValues(const Path& file) {
    const Launch launch(file);
    const Preferences& preferences = launch.preferences;
    return std::tuple(preferences.appearance(), preferences.startSection(), preferences.preselectLowRisk(),
                      preferences.compactCards());
}

TEST(Preferences, SurviveARestartButForTheExcludedCategories) {
    const TemporaryFolder folder;
    const Path file = folder / "settings.json";
    EXPECT_EQ(storedValues(file), std::tuple(Appearance::system, Section::home, true, false));
    // Reading defaults alone doesn't create the file.
    EXPECT_FALSE(exists(file));

    Launch first(file);
    first.preferences.setAppearance(Appearance::dark);
    first.preferences.setStartSection(Section::storage);
    first.preferences.setPreselectLowRisk(false);
    first.preferences.setCompactCards(true);
    first.preferences.setCategoryExcluded("Aplicacions", true);
    first.preferences.setCategoryExcluded("Fitxers grans", true);
    first.preferences.setCategoryExcluded("Aplicacions", false);
    EXPECT_EQ(first.preferences.excludedCategories(), QSet<QString>{"Fitxers grans"});

    // first is still alive here, so the setters must have written the file already rather than
    // leaving it to destruction.
    EXPECT_EQ(storedValues(file), std::tuple(Appearance::dark, Section::storage, false, true));
    EXPECT_TRUE(Launch(file).preferences.excludedCategories().isEmpty());
}

TEST(Preferences, ReadStoredValuesByTheirKeysAndUnusableOnesAsDefaults) {
    const TemporaryFolder folder;
    // The stored words are the Catalan titles, not the enumerator names. A number and the text
    // "YES" are accepted as booleans.
    EXPECT_EQ(storedValues(folder.file("usable", R"({"appearance": "Clar", "startSection": "Historial",
                                                     "preselectLowRisk": 0, "compactCards": "YES"})")),
              std::tuple(Appearance::light, Section::history, false, true));
    // "fosc" fails to match by its case alone, and "NO" isn't read as false: preselectLowRisk
    // falls back to its default, true.
    EXPECT_EQ(storedValues(folder.file("unusable", R"({"appearance": "fosc", "startSection": "storage",
                                                       "preselectLowRisk": "NO", "compactCards": []})")),
              std::tuple(Appearance::system, Section::home, true, false));
}

TEST(Preferences, WriteAnUnchangedValueWithoutTellingAnyone) {
    const TemporaryFolder folder;
    Launch launch(folder / "settings.json");
    int reads = 0;
    // The binding runs again only when told of a change, so reads counts notifications on top of
    // the first evaluation.
    const QProperty<Appearance> shown([&] {
        ++reads;
        return launch.preferences.appearance();
    });

    launch.preferences.setAppearance(Appearance::system);
    EXPECT_EQ(reads, 1);
    // The value equals the default yet is stored all the same.
    EXPECT_EQ(launch.store.value("appearance").toString(), "Sistema");

    launch.preferences.setAppearance(Appearance::dark);
    EXPECT_EQ(shown.value(), Appearance::dark);
}

} // namespace
} // namespace nelm
