/*
 * Checks that SettingsStore keeps the types of its values in its JSON file and preserves a damaged
 * file's contents. A second store on the same path plays the part of a restart, and the files in
 * the folder show what was set aside.
 */
#include "Platform/SettingsStore.h"

#include "support/TemporaryFolder.h"

#include <gmock/gmock.h>

namespace nelm {
namespace {

TEST(SettingsStore, KeepsTypesAcrossARestart) {
    const TemporaryFolder folder;
    SettingsStore first(folder / "nelm/settings.json");
    first.set("flag", false);
    first.set("number", 1);
    first.set("text", "false");

    const SettingsStore second(folder / "nelm/settings.json");
    EXPECT_EQ(second.boolean("flag"), false);
    // The number 1 reads as true, but text isn't converted, even if it says false.
    EXPECT_EQ(second.boolean("number"), true);
    EXPECT_EQ(second.boolean("text"), std::nullopt);
    EXPECT_EQ(second.boolean("absent"), std::nullopt);
}

TEST(SettingsStore, SetsADamagedFileAsideBeforeItsFirstWrite) {
    const TemporaryFolder folder;
    const std::string damaged = R"({"realExclusions": ["/home/anna/Tesi")";
    SettingsStore store(folder.file("settings.json", damaged));
    EXPECT_TRUE(store.value("realExclusions").isUndefined());

    store.set("flag", true);
    // The second write finds a sound file, so it must not set another one aside.
    store.set("flag", false);

    std::vector<std::string> contents;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        contents.push_back(contentOf(entry));
    EXPECT_THAT(contents, testing::UnorderedElementsAre(damaged, testing::HasSubstr("\"flag\": false")));
}

TEST(SettingsStore, KeepsItsValuesWhenTheFileIsDamagedMeanwhile) {
    const TemporaryFolder folder;
    SettingsStore store(folder.file("settings.json", R"({"kept": true})"));
    // Damages the file after the store has read it.
    const Path file = folder.file("settings.json", "{");
    store.set("flag", true);
    EXPECT_EQ(SettingsStore(file).boolean("kept"), true);
    // The rewritten file and the damaged one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);
}

} // namespace
} // namespace nelm
