#include "Models/Display.h"
#include "support/interface/Window.h"

#include <QAccessible>
#include <QWindow>

#include <gmock/gmock.h>

namespace nelm {
namespace {

class DemoScreens : public testing::Test, protected Window {
protected:
    DemoScreens() { click("Obre la demostració"); }

    // The scan of the start buttons, without their pauses.
    void scanAtOnce() {
        env().session.start(true, {}, {});
        ASSERT_TRUE(waitFor("Torna a analitzar"));
    }

    // Opens a sheet twice, to close it with its button and with Escape.
    void visitSheet(const QString& opener, const QString& text, const QString& closer = "Tanca") {
        SCOPED_TRACE(opener.toStdString());
        click(opener);
        EXPECT_TRUE(shows(text));
        click(closer);
        EXPECT_FALSE(shows(text));
        click(opener);
        EXPECT_TRUE(shows(text));
        press(Qt::Key_Escape);
        EXPECT_FALSE(shows(text));
    }

    std::map<Path, std::string> files() const {
        std::map<Path, std::string> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home.path()))
            found[entry.path()] = entry.is_regular_file() ? contentOf(entry.path()) : "";
        return found;
    }
};

TEST_F(DemoScreens, ACleanupGoesFromACancelledScanToTheHistory) {
    click("Neteja");
    click("Inicia l’anàlisi simulada");
    click("Cancel·la l’anàlisi");
    EXPECT_TRUE(shows("Anàlisi cancel·lada. Tot al seu lloc."));

    click("Inicia l’anàlisi simulada");
    ASSERT_TRUE(waitFor("160 fitxers de demostració"));
    EXPECT_FALSE(isChecked("Projecte arxivat.zip"));
    click("Temporals de sessions finalitzades");
    click("Registres de diagnòstic antics");
    EXPECT_FALSE(control("Revisa la selecció").isEnabled());
    click("Registres de diagnòstic antics");
    click("Projecte arxivat.zip");
    click("Revisa la selecció");
    EXPECT_EQ(all("Acció prevista: Paperera (simulada)").size(), 2);
    EXPECT_FALSE(shows("Temporals de sessions finalitzades"));
    click("Torna a la selecció");
    EXPECT_TRUE(isChecked("Projecte arxivat.zip"));
    click("Revisa la selecció");

    const QString size = Display::bytes(24'800'000'000);
    click("Continua amb la simulació");
    EXPECT_TRUE(shows("Es representarà l’enviament a la Paperera de 37 fitxers de mostra (" + size +
                      "). No es modificarà cap fitxer."));
    click("Cancel·la");
    EXPECT_EQ(env().session.history().size(), 3);
    click("Continua amb la simulació");
    click("Confirma la simulació");
    EXPECT_TRUE(shows("Has revisat 37 fitxers de mostra, amb un total estimat de " + size +
                      ". L’espai del disc no ha canviat."));

    click("Consulta l’historial");
    EXPECT_TRUE(shows("4 registres de demostració"));
    click("Neteja simulada");
    EXPECT_TRUE(shows("37 elements de mostra"));
}

TEST_F(DemoScreens, AnUninstallRecordsOnlyWhatWasTickedAndConfirmed) {
    click("Aplicacions");
    click("Taller");
    EXPECT_FALSE(control("Revisa la selecció").isEnabled());
    EXPECT_FALSE(control("Dades personals").isEnabled());
    click("Fitxers de suport");
    click("Aplicació principal");
    click("Revisa la selecció");
    EXPECT_FALSE(shows("Preferències"));
    click("Enrere");
    EXPECT_TRUE(isChecked("Fitxers de suport"));
    click("Revisa la selecció");
    click("Confirma la simulació");
    click("Cancel·la");
    EXPECT_EQ(env().session.history().size(), 3);

    click("Confirma la simulació");
    click("Confirma la simulació");
    EXPECT_TRUE(shows("Simulació completada"));
    ASSERT_EQ(env().session.history().size(), 4);
    EXPECT_EQ(env().session.history().front().bytes, 39'200'000'000);
    click("Tanca");
    click("Taller");
    EXPECT_FALSE(isChecked("Aplicació principal"));
}

TEST_F(DemoScreens, AProtectedApplicationRefusesToBeUninstalled) {
    click("Aplicacions");
    click("Visor del sistema");
    click("Aplicació principal");
    EXPECT_FALSE(isChecked("Aplicació principal"));
    EXPECT_EQ(all("Protegit").size(), 6);
    EXPECT_FALSE(shows("Revisa la selecció"));
}

TEST_F(DemoScreens, ALongListLeavesItsSheetsButtonsInViewInTheSmallestWindow) {
    main().resize(main().minimumSize());
    click("Aplicacions");
    click("Taller");
    EXPECT_EQ(control("Cancel·la").visibleRegion(), QRegion(control("Cancel·la").rect()));
    for (const char* name : {"Cancel·la", "Espai", "Duplicats", "Compara les còpies"})
        click(name);
    EXPECT_EQ(control("Tanca").visibleRegion(), QRegion(control("Tanca").rect()));
}

TEST_F(DemoScreens, AReviewStartsAtItsTopInTheSmallestWindow) {
    const auto isInView = [this](const QString& name) { return !all(name).at(0)->visibleRegion().isEmpty(); };
    main().resize(main().minimumSize());
    click("Neteja");
    scanAtOnce();
    click("Revisa la selecció");
    EXPECT_TRUE(isInView("Una neteja amb criteri.") && isInView("Abans de confirmar"));

    for (const char* name :
         {"Aplicacions", "Taller", "Aplicació principal", "Fitxers de suport", "Preferències"})
        click(name);
    click("Revisa la selecció");
    EXPECT_TRUE(isInView("Aplicació principal"));
}

// So that a screen reader says which protection each of the four alike buttons guides to.
TEST_F(DemoScreens, EachGuidanceButtonNamesItsProtection) {
    click("Privacitat");
    EXPECT_EQ(descriptions("Com revisar-ho a macOS"),
              QStringList({"FileVault", "Gatekeeper", "Actualitzacions de macOS", "Firewall"}));
}

TEST_F(DemoScreens, TheGuidanceSheetGoesByItsTitle) {
    click("Privacitat");
    click("Com revisar-ho a macOS");
    EXPECT_EQ(names().first(), "Revisió als ajustos de macOS");
}

TEST_F(DemoScreens, TheHomeButtonStartsAScanButLeavesARunningOneAlone) {
    env().preferences.setPreselectLowRisk(false);
    click("Prova una anàlisi");
    EXPECT_TRUE(shows("Cancel·la l’anàlisi"));
    env().preferences.setPreselectLowRisk(true);
    click("Inici");
    click("Veure l’anàlisi");
    ASSERT_TRUE(waitFor("Torna a analitzar"));
    EXPECT_TRUE(shows("0 fitxers de demostració"));
}

TEST_F(DemoScreens, TheMosaicKeepsItsFolderAcrossModesButNotAcrossVisits) {
    click("Explora el mosaic");
    click("Fotos i vídeos");
    click("Arxiu familiar");
    click("Fitxers antics");
    choose("Antiguitat mínima", "2 anys");
    EXPECT_TRUE(shows("Arxiu documental.zip"));
    EXPECT_FALSE(shows("Records còpia.zip"));
    click("Mosaic");
    visitSheet("Records còpia.zip",
               "Disc de demostració / Fotos i vídeos / Arxiu familiar / Records còpia.zip");
    click("Fotos i vídeos");
    EXPECT_FALSE(shows("Records còpia.zip"));
    click("Enrere");
    EXPECT_FALSE(shows("Enrere"));

    click("Documents");
    click("Inici");
    click("Espai");
    EXPECT_FALSE(shows("Enrere"));
}

TEST_F(DemoScreens, TheChartAnnotatesTheMinuteUnderThePointer) {
    click("Rendiment");
    click("Disc");
    QWidget* chart = all("Evolució de demostració del recurs seleccionat").at(0);
    const auto annotationAt = [&](QWidget* widget, QPoint position) {
        QTest::mouseMove(main().windowHandle(), widget->mapTo(&main(), position));
        settle();
        return QAccessible::queryAccessibleInterface(chart)->text(QAccessible::Value);
    };
    const auto series = env().session.data().performance();
    const auto text = [](const PerformancePoint& point) { return QString("%1 MB/s").arg(int(point.disk)); };

    EXPECT_EQ(annotationAt(chart, {chart->width() - 1, 10}), text(series.back()));
    EXPECT_EQ(annotationAt(chart, {1, 10}), text(series.front()));
    EXPECT_EQ(annotationAt(chart, {1, -10}), "");
    choose("Període", "12 minuts");
    EXPECT_EQ(annotationAt(chart, {1, 10}), text(series.at(12)));
}

TEST_F(DemoScreens, TheWheelOverTheChartScrollsThePage) {
    click("Rendiment");
    const QWidget* chart = all("Evolució de demostració del recurs seleccionat").at(0);
    const auto spot = [&] { return chart->mapTo(&main(), QPoint(100, 40)); };
    const QPoint before = spot();
    QWheelEvent turn(before, main().mapToGlobal(before), {}, {0, -120}, {}, {}, Qt::NoScrollPhase, false);
    // Qt passes only a real wheel's events on to the parents.
    QSpontaneKeyEvent::setSpontaneous(&turn);
    QCoreApplication::instance()->notify(main().windowHandle(), &turn);
    settle();
    EXPECT_LT(spot().y(), before.y());
}

TEST_F(DemoScreens, TheBrowserExampleGoesWithTheConsent) {
    const QString consent = "Vull explorar l’exemple fictici de dades del navegador";
    const QString line = "Dades temporals · no verificades";
    click("Privacitat");
    click("Revisa l’exemple");
    EXPECT_FALSE(shows(line));
    click(consent);
    click("Revisa l’exemple");
    EXPECT_TRUE(shows(line));
    click(consent);
    click(consent);
    EXPECT_FALSE(shows(line));
}

TEST_F(DemoScreens, AWalkThroughEveryScreenAndSheetChangesNoFileAndNoSetting) {
    home.file("Documents/Projecte arxivat.zip");
    env().preferences.setCompactCards(true);
    settle();
    const auto before = files();
    ASSERT_THAT(before, testing::Contains(testing::Pair(testing::_, testing::HasSubstr("compact"))));

    visitSheet("No classificat", "Disc de demostració / No classificat");

    click("Neteja");
    scanAtOnce();
    visitSheet("Detalls de Projecte arxivat.zip", "Demo/Documents/Projecte arxivat.zip");
    for (const char* name : {"Projecte arxivat.zip", "Revisa la selecció", "Continua amb la simulació",
                             "Confirma la simulació", "Espai", "Fitxers grans"})
        click(name);
    visitSheet("Llenç.app", "Element de demostració");
    click("Duplicats");
    visitSheet("Compara les còpies", "Modificat fa 390 dies");

    click("Aplicacions");
    type("Cerca una aplicació", "RBIT");
    EXPECT_FALSE(shows("Taller"));
    visitSheet("Òrbita", "Analitza els components de mostra", "Cancel·la");
    for (const char* name : {"Òrbita", "Aplicació principal", "Revisa la selecció", "Confirma la simulació",
                             "Confirma la simulació", "Tanca", "Rendiment"})
        click(name);
    choose("Tipus de procés", "A l’inici");
    EXPECT_TRUE(shows("Ona"));
    EXPECT_FALSE(shows("Compositor de mostra"));

    click("Privacitat");
    visitSheet("Com revisar-ho a macOS", "Orientació informativa", "Entesos");

    click("Historial");
    visitSheet("Revisió d’aplicacions", "Cap element processat");
    click("Només completades");
    EXPECT_FALSE(shows("Revisió d’aplicacions"));
    EXPECT_TRUE(shows("5 registres de demostració"));

    EXPECT_EQ(files(), before);
    EXPECT_TRUE(panels.opened.empty());
}

} // namespace
} // namespace nelm
