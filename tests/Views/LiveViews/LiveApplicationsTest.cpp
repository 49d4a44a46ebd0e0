#include "support/Privileges.h"
#include "support/Signing.h"
#include "support/interface/LiveWindow.h"

#include <gmock/gmock.h>

namespace nelm {
namespace {

using testing::ElementsAre;

const QString details = "Detalls i dades associades";
const QString inspect = "Analitza dades associades amb permís…";
const QString findRemnants = "Busca possibles restes…";

struct LiveApplications : testing::Test, LiveWindow {
    const Path library = home.folder("Library");

    LiveApplications() {
        main().resize(1100, 1000);
        installBundle(home, "Eina 10.app", infoListOf("cat.exemple.gran"));
        sparseFile("Applications/Eina 10.app/Contents/dades", 5000);
        installBundle(home, "Eina 2.app", infoListOf("cat.exemple.petita"));
        click("Aplicacions");
    }

    void scan() { analyze("Analitza Aplicacions…", home / "Applications"); }
};

TEST_F(LiveApplications, ACheckboxFollowsItsApplicationThroughTheOrders) {
    scan();
    EXPECT_EQ(panels.opened.back().startFolder, "/Applications");
    EXPECT_THAT(listedNames(), ElementsAre("Eina 10.app", "Eina 2.app"));
    EXPECT_THAT(descriptions(details), ElementsAre("Eina 10.app", "Eina 2.app"));
    click("Nom");
    EXPECT_THAT(listedNames(), ElementsAre("Eina 2.app", "Eina 10.app"));
    click("Selecciona Eina 2.app");
    EXPECT_THAT(selectedNames(), ElementsAre("Eina 2.app"));

    click("Neteja");
    scrollToEnd();
    EXPECT_THAT(listedNames(), ElementsAre("Eina 10.app", "Eina 2.app")) << "always by size";
    EXPECT_TRUE(isChecked("Selecciona Eina 2.app"));
}

TEST_F(LiveApplications, DetailsCheckTheSignatureEachTimeTheyOpen) {
    const auto write = [this](const Path& path, const QByteArray& bytes) {
        home.file("Applications/Eina 10.app/Contents" / path, bytes.toStdString());
    };
    const QByteArray info = Signing::infoList("Eina");
    const QByteArray seal = Signing::seal(Signing::sealedFile("dades", "dades"));
    write("Info.plist", info);
    write("dades", "dades");
    write("_CodeSignature/CodeResources", seal);
    write("MacOS/Eina", Signing::executable({}, info, seal).bytes);
    scan();
    click(details);
    EXPECT_TRUE(waitFor("Equip de signatura: EQUIP12345"));
    click("Tanca");

    write("dades", "altres");
    click(details);
    EXPECT_TRUE(waitFor("Signatura no verificada"));
}

TEST_F(LiveApplications, DetailsMarkInvisibleCharacters) {
    std::filesystem::rename(home / "Applications/Eina 10.app", home / "Applications/Ei\u200Bna.app");
    scan();
    click(details);
    EXPECT_TRUE(shows("Ei\uFFFDna.app"));
    EXPECT_EQ(names().filter("\u200B"), QStringList());
}

TEST_F(LiveApplications, DetailsListTheDataInTheUsersOwnLibrary) {
    const Path preferences = home.file("Library/Preferences/cat.exemple.gran.plist");
    scan();
    click(details);
    EXPECT_TRUE(shows("cat.exemple.gran"));

    panels.answers = {library, library / "Preferences"};
    click(inspect);
    EXPECT_EQ(panels.opened.back().startFolder, library);
    EXPECT_TRUE(waitFor(preferences.c_str()));
    click(inspect);
    EXPECT_TRUE(
        waitFor("No s’ha pogut consultar aquesta ubicació. Cal autoritzar la carpeta Library de l’usuari."));
    EXPECT_TRUE(shows(preferences.c_str()));

    press(Qt::Key_Escape);
    click(details, 1);
    EXPECT_FALSE(shows(preferences.c_str()));
    panels.answers = {library};
    click(inspect);
    EXPECT_TRUE(waitFor("No s’han trobat components accessibles amb coincidència exacta."));
    click("Tanca");
    EXPECT_TRUE(shows(findRemnants));
}

// Once a chooser closed from the keyboard has started work that disables the button, the focus rests where
// the user is, as when the window opens: on the section's item. Never on what the work brings up meanwhile,
// nor on the window. A sheet has no such item, and the sheet itself shows no ring, so there the button takes
// the focus back as soon as it can, and Tab goes on from it either way.
TEST_F(LiveApplications, AChooserLeavesTheFocusWhereTheUserIs) {
    panels.answers = {home / "Applications"};
    reach("Analitza Aplicacions…");
    press(Qt::Key_Space);
    waitForIdle();
    EXPECT_EQ(focusedName(), "Aplicacions");

    home.file("Library/Preferences/cat.exemple.gran.plist");
    reach(details);
    press(Qt::Key_Space);
    reach(inspect);
    press(Qt::Key_Tab, Qt::ShiftModifier);
    const QString before = focusedName();
    const auto inspectFromTheKeyboard = [this] {
        panels.answers = {library};
        reach(inspect);
        press(Qt::Key_Space);
        ASSERT_TRUE(waitUntil([this] { return control(inspect).isEnabled(); }));
        EXPECT_EQ(focusedName(), inspect);
    };
    inspectFromTheKeyboard();
    ASSERT_TRUE(shows("Mostra al Finder"));
    press(Qt::Key_Tab);
    EXPECT_EQ(focusedName(), "Mostra al Finder");
    press(Qt::Key_Tab, Qt::ShiftModifier);
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focusedName(), before);

    inspectFromTheKeyboard();
    press(Qt::Key_Escape);
    EXPECT_FALSE(shows(inspect));
    EXPECT_EQ(focusedName(), details);
}

TEST_F(LiveApplications, RemnantsAreTheCachesOfWhatIsNotInstalled) {
    home.folder("Library/Caches/cat.exemple.gran");
    home.folder("Library/Caches/cat.exemple.antiga");
    EXPECT_FALSE(control(findRemnants).isEnabled());
    scan();
    panels.answers = {library, home.path()};
    click(findRemnants);
    ASSERT_TRUE(waitFor("Possibles restes: revisió informativa"));
    click(findRemnants);
    EXPECT_TRUE(waitFor("No s’ha pogut consultar Library amb aquests permisos."));

    click("Neteja");
    analyze("Tria una carpeta", home.folder("Documents"));
    click("Aplicacions");
    EXPECT_TRUE(shows("Encara no hi ha un inventari actual d’aplicacions."));
    click("Possibles restes: revisió informativa");
    EXPECT_TRUE(shows("cat.exemple.antiga"));
    EXPECT_FALSE(shows("cat.exemple.gran"));
}

TEST_F(LiveApplications, ASearchStartedEarlierNeverReplacesTheOneStartedLater) {
    home.folder("Library/Caches/cat.exemple.antiga");
    // The cache of an application that only the second inventory has, on a volume that doesn't answer: the
    // first search waits on it, and the second has no need to look.
    std::optional<TemporaryVolume> unanswered;
    if (!unanswered.emplace(home.folder("Library/Caches/cat.exemple.nova"), TemporaryVolume::Stalled()))
        GTEST_SKIP() << "Mounting needs root";
    scan();
    panels.answers = {library};
    click(findRemnants);
    installBundle(home, "Eina nova.app", infoListOf("cat.exemple.nova"));
    scan();
    panels.answers = {library};
    click(findRemnants);
    ASSERT_TRUE(waitFor("Possibles restes: revisió informativa"));

    unanswered.reset(); // and the first search ends
    BackgroundTask::waitForAll();
    settle();
    click("Possibles restes: revisió informativa");
    EXPECT_TRUE(shows("cat.exemple.antiga"));
    EXPECT_FALSE(shows("cat.exemple.nova"));
}

TEST_F(LiveApplications, AnInventoryOffersEachApplicationsCache) {
    const QString authorize = "Autoritza la seva carpeta de cau…";
    const Path cache = home.folder("Library/Caches/cat.exemple.petita");
    click("Neteja");
    click("Ves a Aplicacions");
    scan();
    click("Neteja");
    EXPECT_FALSE(control(authorize).isEnabled());
    choose("Aplicació", "Eina 2.app");
    analyze(authorize, cache);
    EXPECT_EQ(panels.opened.back().startFolder, cache);
    EXPECT_EQ(live().snapshot()->kind, AnalysisKind::caches);
    EXPECT_EQ(live().snapshot()->cacheOwner, "cat.exemple.petita");
}

} // namespace
} // namespace nelm
