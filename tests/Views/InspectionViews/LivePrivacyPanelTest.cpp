#include "DesignSystem/Binding/Update.h"
#include "support/Privileges.h"
#include "support/interface/LiveWindow.h"

#include <gtest/gtest.h>

namespace nelm {
namespace {

const QString consent = "Autoritzo una revisió de metadades del perfil que seleccioni";
const QString chooseProfile = "Tria un perfil de navegador…";

struct LivePrivacy : testing::Test, LiveWindow {
    LivePrivacy() { click("Privacitat"); }
};

TEST_F(LivePrivacy, AProfileIsListedOnlyAfterConsentAndUntilItIsForgotten) {
    panels.answers = {home.file("perfil/History").parent_path(), home / "absent"};
    click(chooseProfile);
    EXPECT_TRUE(panels.opened.empty());

    click(consent);
    click(chooseProfile);
    EXPECT_TRUE(waitFor("Revisió de metadades completada. Cap dada modificada."));
    click(chooseProfile);
    EXPECT_TRUE(waitFor("No s’ha pogut llegir el perfil. Comprova la ubicació i els permisos."));
    EXPECT_TRUE(shows("History") && shows("7 bytes"));

    click("Oblida els accessos de sessió");
    EXPECT_FALSE(shows("History"));
    click("Historial");
    click("Privacitat");
    EXPECT_FALSE(isChecked(consent));
}

TEST_F(LivePrivacy, AProfileChosenEarlierNeverReplacesTheOneChosenLater) {
    const QString completed = "Revisió de metadades completada. Cap dada modificada.";
    std::optional<TemporaryVolume> earlier;
    if (!earlier.emplace(home.folder("earlier"), TemporaryVolume::Stalled()))
        GTEST_SKIP() << "Mounting needs root";
    panels.answers = {home / "earlier", home.file("later/History").parent_path()};
    click(consent);
    click(chooseProfile);
    click(chooseProfile);
    ASSERT_TRUE(waitFor(completed));

    earlier.reset(); // and its read ends, with a failure
    BackgroundTask::waitForAll();
    settle();
    EXPECT_TRUE(shows(completed));
    EXPECT_TRUE(shows("History"));
}

TEST_F(LivePrivacy, ChecksShowAsCardsUnlessTheirPanelWasLeft) {
    const QString settingsButton = "Obre els ajustos corresponents";
    // By key, so that the event loop cannot deliver the result before the panel is gone.
    QTest::keyClick(&control("Comprova les proteccions"), Qt::Key_Space);
    env().navigation.setSelection(Section::history);
    Update::flush();
    BackgroundTask::waitForAll();
    click("Privacitat");
    EXPECT_FALSE(shows(settingsButton));

    click("Comprova les proteccions");
    ASSERT_TRUE(waitFor(settingsButton));
    EXPECT_EQ(descriptions(settingsButton),
              QStringList({"FileVault", "Gatekeeper", "Firewall", "Actualitzacions de macOS"}));
    EXPECT_TRUE(control("Comprova les proteccions").isEnabled());
}

} // namespace
} // namespace nelm
