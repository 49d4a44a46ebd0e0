#include "support/Gate.h"
#include "support/interface/Window.h"

#include <gmock/gmock.h>

namespace nelm {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

const QString largeFiles = "Fitxers grans per revisar";
const QString copies = "Còpies amb el mateix contingut";

// The real analysis, of a startup disk whose only folder holds a sparse gigabyte and a pair of copies.
class DiagnosticsViews : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::resize_file(window.home.file("disk/Fotos/Viatge/video.mov"), 1'000'000'000);
        window.home.file("disk/Fotos/a.jpg", "same");
        window.home.file("disk/Fotos/b.jpg", "same");

        Workbench::Dependencies machine{.applications = window.home / "Applications"};
        machine.targets = [this](const Path&) { return DiskAnalysis::startupTargets(window.home / "disk"); };
        machine.findDuplicates = [this](const AnalysisSnapshot& snapshot, Bytes budget, auto stop) {
            comparison.pass(stop);
            return DuplicateAnalyzer::find(snapshot, budget, stop);
        };
        machine.runTool = [](const Tool&, auto) { return std::nullopt; };
        window.restart(machine);
    }
    void TearDown() override {
        window.env().work.cancel();
        BackgroundTask::waitForAll();
    }

    void start() {
        window.click("Analitza el Mac");
        window.panels.answers = {"/"};
        window.click("Autoritza el disc i analitza…");
    }
    void analyze() {
        comparison.open();
        start();
        ASSERT_TRUE(window.waitFor("Anàlisi acabada · cap canvi fet"));
    }
    // Scrolls until the proposal's card exists, and gives one of its controls.
    QWidget& card(const QString& title, const QString& control) {
        window.scroll(-unbounded / 2);
        for (int step = 0; step < 20 && !window.shows(title); ++step)
            window.scroll(200);
        for (QWidget* around = &window.control(title);; around = around->parentWidget())
            for (QWidget* widget : window.all(control))
                if (around->isAncestorOf(widget))
                    return *widget;
    }

    Gate comparison;
    Window window;
};

TEST_F(DiagnosticsViews, LeadsFromTheAnalysisToAGuidedReview) {
    start();
    EXPECT_EQ(window.panels.opened.at(0).startFolder, "/");
    ASSERT_TRUE(window.waitFor("Comparant possibles duplicats"));
    EXPECT_FALSE(window.control("Obre la demostració").isEnabled());
    comparison.open();
    ASSERT_TRUE(window.waitFor("Tu decideixes el següent pas."));

    window.click(card(largeFiles, "Veure detalls"));
    EXPECT_THAT(window.names(), testing::IsSupersetOf({"Viatge/video.mov", "1 GB"}));
    EXPECT_EQ(window.descriptions("Mostra al Finder"), QStringList({"Viatge/video.mov"}));
    window.click("Revisa aquesta carpeta");

    ASSERT_TRUE(window.waitFor("Selecciona video.mov"));
    EXPECT_TRUE(window.shows("Tria què vols retirar."));
    EXPECT_EQ(window.env().live.snapshot()->root, window.home / "disk/Fotos/Viatge");
}

TEST_F(DiagnosticsViews, RefusesAFolderForTheDiskAndCanBeCancelled) {
    const auto refusal = Contains(
        testing::Truly([](const QString& text) { return text.startsWith("Has triat una carpeta."); }));
    window.click("Analitza el Mac");
    window.panels.answers = {window.home / "disk", "/"};
    window.click("Autoritza el disc i analitza…");
    EXPECT_THAT(window.names(), refusal);
    EXPECT_FALSE(window.env().work.scanning());

    window.click("Autoritza el disc i analitza…");
    ASSERT_TRUE(comparison.waitUntilReached());
    EXPECT_THAT(window.names(), Not(refusal));
    window.click("Cancel·la l’anàlisi");

    ASSERT_TRUE(window.waitFor("Anàlisi cancel·lada. No s’ha modificat cap fitxer."));
    EXPECT_TRUE(window.shows("Comença amb una anàlisi"));
}

TEST_F(DiagnosticsViews, TicksIgnoresAndRestoresProposals) {
    analyze();
    const auto description = [](QWidget& widget) {
        return QAccessible::queryAccessibleInterface(&widget)->text(QAccessible::Description);
    };
    EXPECT_EQ(description(card(copies, "Ignora")), copies);
    EXPECT_EQ(description(card(copies, copies)), QString()) << "its label names it already";
    EXPECT_FALSE(window.control("Revisa les accions seleccionades").isEnabled());
    window.click(card(largeFiles, largeFiles));
    window.click(card(copies, copies));
    EXPECT_TRUE(window.shows("2 accions seleccionades"));

    window.click("Revisa les accions seleccionades");
    window.click("Revisa aquesta acció", 1);
    EXPECT_THAT(window.names(), testing::IsSupersetOf({"a.jpg", "b.jpg"}));
    window.click("Torna a les accions seleccionades");
    EXPECT_TRUE(window.shows("Accions seleccionades"));
    window.press(Qt::Key_Escape);

    window.click(card(copies, "Ignora"));
    EXPECT_TRUE(window.shows("1 accions seleccionades"));
    EXPECT_FALSE(window.shows(copies));
    window.click("Torna a mostrar les propostes ignorades");
    EXPECT_TRUE(card(copies, copies).isEnabled());
    EXPECT_FALSE(window.isChecked(copies));
}

TEST_F(DiagnosticsViews, KeepsNothingOfADroppedReport) {
    analyze();
    window.click(card(copies, copies));
    const std::weak_ptr report = window.env().work.report();
    window.env().work.forgetAreas();
    window.settle();
    EXPECT_TRUE(report.expired());
}

TEST_F(DiagnosticsViews, TheDiskMapOffersOnlyTheTilesItDraws) {
    window.home.file("disk/Fotos/nota.txt", "x"); // a category far too small for a tile of its own
    analyze();
    window.click("Detalls, gràfics i exportació");
    EXPECT_EQ(window.names().filter(", Mida lògica analitzada"),
              QStringList({"Fotos i vídeos, 1 GB, Mida lògica analitzada"}));
}

TEST_F(DiagnosticsViews, ExportsWithOrWithoutPathsAndSaysWhenItCannot) {
    analyze();
    const Path page = window.home / "informe.html";
    const std::string folder = window.home / "disk/Fotos";
    window.panels.answers = {page, window.home / "missing/informe.html", page};
    window.click("Detalls, gràfics i exportació");

    window.click("Exporta l’informe…");
    EXPECT_THAT(contentOf(page), testing::AllOf(HasSubstr(largeFiles.toStdString()), Not(HasSubstr(folder))));

    window.click("Inclou les rutes de les carpetes a l’informe exportat");
    window.click("Exporta l’informe…");
    EXPECT_TRUE(window.shows("No s’ha pogut desar l’informe."));

    // Closed to others, and with a bit that the usual umask would take away.
    const auto mode = std::filesystem::perms(0660);
    permissions(page, mode);
    window.click("Exporta l’informe…");
    EXPECT_THAT(contentOf(page), HasSubstr(folder));
    EXPECT_EQ(status(page).permissions(), mode);
    EXPECT_FALSE(window.shows("No s’ha pogut desar l’informe."));
}

TEST(LivePerformancePanel, TakesNewReadingsInPlaceUntilPaused) {
    Window window;
    window.restart({.monitoringPause = std::chrono::milliseconds(20)});
    const Workbench& work = window.env().work;
    window.click("Rendiment");
    const QPointer<QWidget> picker = &window.control("Període");
    picker->setFocus();

    const std::size_t before = work.samples().size();
    ASSERT_TRUE(waitUntil([&] { return work.samples().size() >= before + 3; }));
    EXPECT_EQ(window.main().focusWidget(), picker);

    window.click("Pausa el monitoratge");
    EXPECT_FALSE(work.monitoring());
    EXPECT_THAT(window.names(), testing::IsSupersetOf<QString>({"En pausa", work.processes().at(0).name,
                                                                work.samples().back().pressure}));
}

} // namespace
} // namespace nelm
