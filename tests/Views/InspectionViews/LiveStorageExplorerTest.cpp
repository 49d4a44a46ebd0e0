#include "support/Gate.h"
#include "support/interface/LiveWindow.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace nelm {
namespace {

const QString analyzeFolder = "Analitza una carpeta…";
const QString oneGroup = "1 grups de còpies verificades · 0 fitxers sense comparar";

struct LiveStorage : testing::Test, LiveWindow {
    LiveStorage() {
        main().resize(1100, 1000);
        click("Espai");
    }
};

TEST_F(LiveStorage, TheMosaicDrillsDownAndItsPathLeadsBack) {
    home.file("Documents/fotos/estiu/platja.jpg");
    home.file("Documents/fotos/hivern.jpg");
    home.file("Documents/nota.txt");
    EXPECT_TRUE(shows("Encara no hi ha dades"));
    analyze(analyzeFolder, home / "Documents");

    click("fotos");    // its tile
    click("estiu", 1); // its row
    EXPECT_TRUE(shows("platja.jpg") && !shows("hivern.jpg"));
    click("Duplicats");
    click("Mosaic");
    click("fotos");
    EXPECT_TRUE(shows("hivern.jpg") && !shows("nota.txt"));
    click("Arrel");
    EXPECT_TRUE(shows("nota.txt"));

    click("fotos");
    click("Historial");
    click("Espai");
    EXPECT_TRUE(shows("nota.txt")) << "each visit starts at the root";
}

TEST_F(LiveStorage, ATileAndItsRowMarkInvisibleCharacters) {
    const std::pair<std::string, QString> shownAs[] = {{"\uFEFFte\u200Bsi", "\uFFFDte\uFFFDsi"},
                                                       {"factura\u202Efdp.odt", "factura\uFFFDfdp.odt"}};
    for (const auto& [name, text] : shownAs)
        home.file("Documents/" + name);
    analyze(analyzeFolder, home / "Documents");
    for (const auto& [name, text] : shownAs)
        EXPECT_TRUE(control(text).toolTip().contains(text)) << text.toStdString();
    EXPECT_EQ(names().filter(QRegularExpression("[\u200B\u202E\uFEFF]")), QStringList());
}

// A home of small folders beside a large one, whose tiles would have no room at all.
TEST_F(LiveStorage, OnlyTheTilesThatAreDrawnAreOffered) {
    sparseFile("Documents/gran/video.mov", 1'000'000'000);
    for (int number = 10; number < 50; ++number)
        home.file("Documents/d" + std::to_string(number) + "/nota.txt", std::string(30, 'x'));
    analyze(analyzeFolder, home / "Documents");
    EXPECT_EQ(names().filter(", Carpeta analitzada"), QStringList({"gran, 1 GB, Carpeta analitzada"}));
    EXPECT_TRUE(shows("d10, 30 bytes")) << "its row stays";
}

TEST_F(LiveStorage, ALargeOrOldFileSendsItsFolderToTheReview) {
    sparseFile("Documents/cine/film.mov", 100'000'000);
    setAge(home.file("Documents/arxiu/carta.txt"), std::chrono::days(200));
    analyze(analyzeFolder, home / "Documents");

    click("Fitxers grans");
    EXPECT_TRUE(shows("cine/film.mov") && !shows("arxiu/carta.txt"));
    choose("Mida mínima", "1 GB");
    EXPECT_TRUE(shows("Cap resultat"));
    click("Fitxers antics");
    EXPECT_TRUE(shows("arxiu/carta.txt") && !shows("cine/film.mov"));

    click("Revisa la carpeta");
    waitForIdle();
    EXPECT_EQ(env().navigation.selection(), Section::cleanup);
    EXPECT_EQ(live().snapshot()->root, home / "Documents/arxiu");
}

// A keyboard user who is taken to another section is left on it in the sidebar, as its shortcut leaves them,
// and not on whatever the new page has enabled first.
TEST_F(LiveStorage, AFolderSentToTheReviewLeavesTheFocusOnTheSectionItOpens) {
    home.file("Documents/a.txt", "same");
    home.file("Documents/copies/b.txt", "same");
    analyze(analyzeFolder, home / "Documents");
    click("Duplicats");
    reach("Compara el contingut");
    press(Qt::Key_Space);
    ASSERT_TRUE(waitFor(oneGroup));
    reach("Revisa la carpeta");
    press(Qt::Key_Space);
    EXPECT_EQ(focusedName(), "Neteja") << "while it scans";
    waitForIdle();
    EXPECT_EQ(env().navigation.selection(), Section::cleanup);
    EXPECT_EQ(focusedName(), "Neteja");

    reach("Torna a l’informe");
    press(Qt::Key_Space);
    EXPECT_EQ(focusedName(), "Inici");
}

TEST_F(LiveStorage, AReportAreaShowsWhenChosenOrWhenThereIsNoFolderAnalysis) {
    installBundle(home, "Eina.app", infoListOf("cat.exemple.eina"));
    sparseFile("Applications/Eina.app/Contents/dades", 100'000'000);
    home.file("Documents/nota.txt");
    restart({.applications = home / "Applications"});
    env().work.analyze();
    waitForIdle();
    click("Espai");
    EXPECT_TRUE(shows("Eina.app"));
    analyze(analyzeFolder, home / "Documents");
    EXPECT_TRUE(shows("nota.txt") && !shows("Eina.app"));

    choose("Àrea de l’informe", "Applications");
    click("Fitxers grans");
    click("Revisa la carpeta");
    waitForIdle();
    EXPECT_EQ(env().navigation.selection(), Section::applications);
    EXPECT_EQ(live().snapshot()->kind, AnalysisKind::applications);

    click("Espai");
    analyze(analyzeFolder, home / "Documents");
    EXPECT_TRUE(shows("Eina.app")) << "the choice outlasts a change of section and a new analysis";
}

TEST_F(LiveStorage, DuplicatesShowOnlyUnderTheSnapshotTheyWereFoundIn) {
    home.file("Documents/a.txt", "same");
    home.file("Documents/copies/b.txt", "same");
    home.file("Documents/c.txt", "else");
    analyze(analyzeFolder, home / "Documents");
    const SharedSnapshot first = live().snapshot();
    click("Duplicats");
    click("Compara el contingut");
    ASSERT_TRUE(waitFor(oneGroup));
    EXPECT_TRUE(shows("2 còpies · 4 bytes lògics redundants"));
    EXPECT_TRUE(shows("a.txt") && shows("copies/b.txt") && !shows("c.txt"));
    for (const QString button : {"Finder", "Revisa la carpeta"})
        EXPECT_EQ(descriptions(button), QStringList({"a.txt", "copies/b.txt"})) << button.toStdString();

    click("Historial");
    click("Espai");
    click("Duplicats");
    EXPECT_TRUE(shows(oneGroup));

    analyze(analyzeFolder, home / "Documents/copies");
    EXPECT_FALSE(env().work.duplicates());
    click("Duplicats");
    // The first snapshot's comparison ends while the second is on screen.
    env().work.findDuplicates(first);
    waitForIdle();
    EXPECT_TRUE(env().work.duplicates());
    EXPECT_FALSE(shows(oneGroup));
}

// A comparison that waits at a gate, of two equal files.
struct HeldComparison : LiveStorage {
    Gate comparison;

    HeldComparison() {
        Workbench::Dependencies machine;
        machine.findDuplicates = [this](const AnalysisSnapshot& snapshot, Bytes budget, auto stop) {
            comparison.pass(stop);
            return DuplicateAnalyzer::find(snapshot, budget, stop);
        };
        restart(machine);
        main().resize(1100, 1000);
        click("Espai");
        home.file("Documents/a.txt", "same");
        home.file("Documents/b.txt", "same");
        analyze(analyzeFolder, home / "Documents");
        click("Duplicats");
    }
};

// Its indicator is named, so that a screen reader says what is under way.
TEST_F(HeldComparison, AComparisonUnderWaySaysWhatItIs) {
    click("Compara el contingut");
    ASSERT_TRUE(comparison.waitUntilReached());
    EXPECT_TRUE(shows("Comparant el contingut…"));
    comparison.open();
    ASSERT_TRUE(waitFor(oneGroup));
}

// The button that starts it gives way to the one that stops it, and takes the focus back at the end.
TEST_F(HeldComparison, KeepsAKeyboardUserBesideIt) {
    const QString start = "Compara el contingut";
    reach(start);
    press(Qt::Key_Space);
    ASSERT_TRUE(comparison.waitUntilReached());
    EXPECT_EQ(focusedName(), "Cancel·la");
    comparison.open();
    ASSERT_TRUE(waitFor(oneGroup));
    EXPECT_EQ(focusedName(), start);
}

} // namespace
} // namespace nelm
