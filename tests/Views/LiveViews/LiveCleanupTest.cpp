/*
 * Drives the cleanup section of a window over a temporary home, from scanning a folder through
 * selection, the review sheet, its acceptance and the final alert to the trash and the history.
 * The tests click, type and press keys by visible or accessible names, then check both the screen
 * and the files on disk. live() reaches the state behind the screen. Files have to exist before
 * the scan, and waitForIdle() comes before a look at what a move did.
 */
#include "support/Gate.h"
#include "support/interface/LiveWindow.h"

#include "Models/Display.h"

#include <QLineEdit>

#include <gmock/gmock.h>

namespace nelm {
namespace {

using std::filesystem::exists;
using testing::ElementsAre;

// Controls are found by these exact words, typographic apostrophe and ellipsis included. The third
// opens the alert, and the fourth is the button in it that moves the files.
const QString searchField = "Cerca dins l’anàlisi";
const QString acceptance = "He revisat tots els elements i vull enviar-los a la Paperera";
const QString send = "Envia a la Paperera…";
const QString confirm = "Envia els elements confirmats";

struct LiveCleanup : testing::Test, LiveWindow {
    const Path folder = home.folder("Documents");
    const Path trash = home / ".local/share/Trash/files";

    void scan() {
        click("Neteja");
        analyze("Tria una carpeta", folder);
    }

    // Leaves the sheet open with a.txt in the plan and the acceptance unticked. b.txt stays
    // unselected, and expectNothingMoved() relies on there being two files.
    void reviewOneFile() {
        home.file("Documents/a.txt");
        home.file("Documents/b.txt");
        scan();
        scrollToEnd();
        click("Selecciona a.txt");
        click("Revisa la selecció");
    }

    // Waits first, so that a move started by mistake would have finished and be counted.
    void expectNothingMoved() {
        waitForIdle();
        EXPECT_EQ(entryCount(folder), 2U);
        EXPECT_TRUE(live().history().empty());
    }

    // Opens the review of this many files, at the size where the list holds only a few at a time.
    std::vector<RealItem> reviewReports(int count) {
        // Names and sizes all differ, so no two paths are spoken alike: the third is
        // informe-03.txt with 300 bytes.
        for (int number = 1; number <= count; ++number)
            home.file(QString("Documents/informe-%1.txt").arg(number, 2, 10, QChar('0')).toStdString(),
                      std::string(number * 100, 'x'));
        main().resize(800, 580);
        scan();
        for (const RealItem& item : live().snapshot()->items)
            live().toggle(item);
        click("Revisa la selecció");
        return live().review()->items;
    }

    static QString spokenPath(const RealItem& item) {
        return item.url.c_str() + QString(", ") + Display::bytes(item.bytes);
    }

    // Tabs from the sheet's first control to the list, which it reaches at the first path.
    void enterPaths(const std::vector<RealItem>& plan) {
        // Allows four presses at most. The plan must not be empty, and a failed assertion here
        // leaves only this helper, not the test that called it.
        for (int presses = 0; focusedName() != spokenPath(plan.front()); ++presses) {
            ASSERT_LT(presses, 4) << "the first path is the stop after the buttons";
            press(Qt::Key_Tab);
        }
    }

    // A row cut off at an edge has a visible region smaller than its rectangle, so it doesn't
    // count as in view.
    bool focusInView() {
        const QWidget* focused = main().focusWidget();
        return focused->visibleRegion() == QRegion(focused->rect());
    }

    void replacePlanWith(const RealItem& item) {
        live().clearSelection();
        live().toggle(item);
        live().prepareReview();
    }
};

TEST_F(LiveCleanup, ConfirmedFilesGoToTheTrashAndIntoTheHistory) {
    const Path draft = home.file("Documents/esborrany.txt", "draft");
    const Path film = sparseFile("Documents/vells/film.mov", 100'000'000);
    const Path kept = home.file("Documents/tesi.txt", "thesis");
    scan();
    // The two texts add 5 and 6 bytes to the film's 100,000,000, which the rounding to 100 MB
    // hides. The film is sparse, hence a logical size.
    EXPECT_TRUE(shows("3 elements llegits · 100 MB lògics"));
    EXPECT_FALSE(control("Revisa la selecció").isEnabled());

    type(searchField, "ESBORR");
    scrollToEnd();
    EXPECT_THAT(listedNames(), ElementsAre("esborrany.txt"));
    click("Selecciona esborrany.txt");
    type(searchField, "");
    // The film has exactly the size of the limit, so the limit itself is included.
    choose("Mida mínima", "100 MB o més");
    EXPECT_THAT(listedNames(), ElementsAre("film.mov"));
    click("Selecciona film.mov");

    click("Revisa la selecció");
    EXPECT_TRUE(shows(draft.c_str())) << "the review includes what the filters hide";
    EXPECT_TRUE(shows("2 elements · 100 MB lògics"));
    click(acceptance);
    click(send);
    click(confirm);
    waitForIdle();

    EXPECT_FALSE(exists(draft) || exists(film));
    EXPECT_EQ(contentOf(trash / "esborrany.txt"), "draft");
    EXPECT_TRUE(exists(trash / "film.mov"));
    EXPECT_EQ(contentOf(kept), "thesis");
    EXPECT_TRUE(shows(live().message().value()));
    EXPECT_FALSE(shows(searchField));

    click("Historial");
    EXPECT_TRUE(shows("esborrany.txt") && shows("film.mov"));
    EXPECT_EQ(all("Mostra a la Paperera").size(), 2U);
}

TEST_F(LiveCleanup, TheKeyboardAloneLeadsToTheTrash) {
    const auto activate = [this](const QString& name) {
        reach(name);
        EXPECT_FALSE(control(name).visibleRegion().isEmpty()) << name.toStdString();
        press(Qt::Key_Space);
    };
    main().resize(main().minimumSize());
    home.file("Documents/a.txt");
    const Path kept = home.file("Documents/b.txt");
    panels.answers = {folder};
    EXPECT_EQ(focusedName(), "Inici") << "a window opens on its section, for a screen reader to name";
    activate("Neteja");
    activate("Tria una carpeta");
    waitForIdle();
    activate("Selecciona a.txt");
    activate("Revisa la selecció");
    EXPECT_EQ(focusedName(), acceptance) << "the sheet opens at its first control";
    activate(acceptance);
    activate(send);
    // The alert opens on its cancelling button, so a stray Return closes it and gives the focus
    // back to the button before it.
    EXPECT_EQ(focusedName(), "Cancel·la");
    press(Qt::Key_Return);
    EXPECT_FALSE(shows(confirm)) << "one key too many confirms nothing";
    EXPECT_EQ(focusedName(), send);
    EXPECT_EQ(entryCount(folder), 2U);
    activate(send);
    activate(confirm);
    waitForIdle();
    EXPECT_TRUE(exists(trash / "a.txt") && exists(kept));
    EXPECT_EQ(focusedName(), "Neteja") << "the button that opened the review is gone";
}

// A scan after the first waits at a gate.
struct HeldRescan : LiveCleanup {
    Gate rescan;
    std::atomic<int> scans = 0;

    HeldRescan() {
        restart({}, {.scan = [this](const Path& root, auto kind, const auto& owner, auto limit,
                                    const auto& excluded, const std::stop_token& stop, const Path& own) {
                    // The first scan reads 0 and goes straight through; the second reads 1 and
                    // waits. The stop token lets a cancelled scan leave the gate as well.
                    if (scans++ > 0)
                        rescan.pass(stop);
                    return RealAnalyzer::scan(root, kind, owner, limit, excluded, stop, own);
                }});
    }
};

// The button goes while it scans, and the focus waits on the section rather than on what stays enabled
// further down the page, then comes back to the button.
TEST_F(HeldRescan, KeepsAKeyboardUserAtItsButton) {
    const QString again = "Torna a analitzar";
    home.file("Documents/a.txt");
    panels.answers = {folder};
    press(Qt::Key_2, Qt::ControlModifier);
    reach("Tria una carpeta");
    press(Qt::Key_Space);
    waitForIdle();
    reach(again);
    press(Qt::Key_Space);
    // Without this wait the focus could be read before the scan has begun.
    ASSERT_TRUE(rescan.waitUntilReached());
    EXPECT_EQ(focusedName(), "Neteja");
    rescan.open();
    waitForIdle();
    ASSERT_TRUE(shows(again));
    EXPECT_EQ(focusedName(), again);
}

// A screen reader hears each path of the plan, with its size, on the one screen that says what will move.
TEST_F(LiveCleanup, TheReviewIsReadPathByPathFromTheKeyboard) {
    const std::vector<RealItem> plan = reviewReports(12);
    ASSERT_EQ(plan.size(), 12U);

    enterPaths(plan);
    for (const RealItem& item : plan) {
        EXPECT_EQ(focusedName(), spokenPath(item));
        EXPECT_TRUE(focusInView()) << item.url;
        press(Qt::Key_Down);
    }
    // The Down after the last path has nowhere to go, and the list is a single Tab stop, so one
    // Tab leaves it for the first control.
    press(Qt::Key_Tab);
    EXPECT_EQ(focusedName(), acceptance);
    press(Qt::Key_Escape);
    EXPECT_FALSE(live().review());
    EXPECT_FALSE(shows(acceptance));
}

// PageDown and PageUp go a page of paths at a time, as a desktop's lists do, each to a path in view.
TEST_F(LiveCleanup, TheReviewPagesThroughItsPaths) {
    const std::vector<RealItem> plan = reviewReports(30);
    ASSERT_EQ(plan.size(), 30U);
    const auto last = std::ssize(plan) - 1;
    const auto focusedIndex = [&] {
        const QString name = focusedName();
        return std::ranges::find_if(plan, [&](const RealItem& item) { return spokenPath(item) == name; }) -
               plan.begin();
    };

    enterPaths(plan);
    // Finds the index of the last path in view, which is also the length of a page: with paths 0
    // to 5 visible it ends at 5. A path that shows only in part counts too. The window must be too
    // low for all 30, or shown + 1 would leave the plan.
    std::ptrdiff_t shown = 0;
    while (!all(spokenPath(plan[shown + 1])).front()->visibleRegion().isEmpty())
        ++shown;
    ASSERT_GE(shown, 2) << "a page holds a few paths";
    press(Qt::Key_PageDown);
    EXPECT_EQ(focusedIndex(), shown) << "a page down from the first reaches the last that was in view";
    EXPECT_TRUE(focusInView());
    press(Qt::Key_Down);
    EXPECT_EQ(focusedIndex(), shown + 1) << "and the arrows go on from there";

    for (const Qt::Key key : {Qt::Key_PageDown, Qt::Key_PageUp}) {
        const auto end = key == Qt::Key_PageDown ? last : 0;
        for (int presses = 0; focusedIndex() != end; ++presses) {
            const auto before = focusedIndex();
            ASSERT_LT(presses, 30) << "the list ends";
            press(key);
            // A step is a full page or what is left. If a page were 5, the way down would be 6,
            // 11, 16, 21, 26, 29, its last step cut to min(5, 3).
            ASSERT_EQ(std::abs(focusedIndex() - before), std::min(shown, std::abs(end - before)));
            EXPECT_TRUE(focusInView()) << focusedName().toStdString();
        }
        press(key);
        EXPECT_EQ(focusedIndex(), end) << "a page past the end stays on it";
        EXPECT_TRUE(focusInView());
    }
}

TEST_F(LiveCleanup, NothingMovesWithoutTheAcceptance) {
    reviewOneFile();
    click(send);
    EXPECT_FALSE(shows(confirm));
    // No alert is open here, so this is the sheet's own button.
    click("Cancel·la");
    EXPECT_FALSE(live().review());
    expectNothingMoved();
}

TEST_F(LiveCleanup, EscapeDropsThePlanAndItsAcceptance) {
    reviewOneFile();
    click(acceptance);
    press(Qt::Key_Escape);
    EXPECT_FALSE(live().review());
    // The selection outlives the sheet, so the review opens again, but it must be accepted anew.
    click("Revisa la selecció");
    EXPECT_FALSE(isChecked(acceptance));
    expectNothingMoved();
}

TEST_F(LiveCleanup, CancellingTheAlertKeepsTheSheet) {
    reviewOneFile();
    click(acceptance);
    click(send);
    EXPECT_EQ(fillOf(confirm), Palette::danger.resolved());
    // The button here and Escape below both close the alert only; the acceptance, still ticked,
    // shows that the sheet stayed.
    click("Cancel·la");
    click(send);
    press(Qt::Key_Escape);
    EXPECT_TRUE(isChecked(acceptance));
    expectNothingMoved();
}

TEST_F(LiveCleanup, AConfirmationNeverAppliesToAReplacedPlan) {
    reviewOneFile();
    click(acceptance);
    click(send);
    // Held from before the swap, so that the click lands on the old alert's button while a new
    // plan is already in place.
    QWidget& button = control(confirm);
    replacePlanWith(live().snapshot()->items.at(1));
    // Before the screen has caught up.
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_TRUE(shows((folder / "b.txt").c_str()));
    EXPECT_FALSE(isChecked(acceptance));

    live().forgetFolder();
    EXPECT_TRUE(shows("La revisió ja no està disponible."));
    click("Tanca");
    EXPECT_TRUE(shows("Tria una carpeta"));
    expectNothingMoved();
}

TEST_F(LiveCleanup, ACheckboxActsOnTheItemOfItsRowAfterScrollingPagingAndFiltering) {
    // Sizes fall as numbers rise, from 900 bytes for f100 to 451 for f549, so a list with the
    // largest first runs in the order of the names. The 450 rows come 200 at a time, which puts
    // f299, f499 and f549 at the ends of the pages.
    for (int number = 100; number < 550; ++number)
        sparseFile("Documents/f" + std::to_string(number), 1000 - number);
    scan();
    for (const QString last : {"f299", "f499", "f549"}) {
        scrollToEnd();
        ASSERT_EQ(listedNames().last(), last);
        click("Selecciona " + last);
        ASSERT_EQ(shows("Mostra més resultats"), last != "f549");
        if (last != "f549")
            click("Mostra més resultats");
    }
    // Only f290 to f299 match, so the rows now stand for other items.
    type(searchField, "f29");
    scrollToEnd();
    EXPECT_TRUE(isChecked("Selecciona f299"));
    click("Selecciona f298");
    EXPECT_THAT(selectedNames(), ElementsAre("f298", "f299", "f499", "f549"));

    type(searchField, "f499");
    // An excluded item also leaves the selection: four become three.
    click("Exclou d’aquesta anàlisi");
    EXPECT_TRUE(shows("Exclòs d’aquesta anàlisi"));
    EXPECT_FALSE(control("Selecciona f499").isEnabled());
    type(searchField, "cap");
    EXPECT_TRUE(shows("Cap resultat") && shows("3 elements seleccionats"));
    click("Desmarca-ho tot");
    EXPECT_THAT(selectedNames(), ElementsAre());
}

// As a file manager's list does, so that a screen reader says which row a control acts on. The check box
// too, whose label names the file alone, and which is the first stop of its row.
TEST_F(LiveCleanup, TheControlsOfARowNameItsItemToAssistiveTechnology) {
    home.file("Documents/a.txt", "x");
    // The same name twice: the description tells them apart by the path from the scanned folder.
    home.file("Documents/copia/a.txt", "x");
    scan();
    scrollToEnd();
    for (const QString name : {"Selecciona a.txt", "Mostra al Finder", "Exclou d’aquesta anàlisi"})
        EXPECT_THAT(descriptions(name), ElementsAre("a.txt", "copia/a.txt")) << name.toStdString();
    EXPECT_THAT(descriptions("Revisa la selecció"), ElementsAre(""));
}

TEST_F(LiveCleanup, FiltersLastUntilAnotherFolderOrTheDemonstration) {
    home.file("Documents/a.txt");
    const auto search = [this] { return dynamic_cast<QLineEdit&>(control(searchField)).text(); };
    scan();
    type(searchField, "a");
    click("Historial");
    click("Neteja");
    click("Tria una carpeta"); // and cancel the panel
    // A rescan keeps the search, while choosing a folder in the panel clears it, even when it is
    // the same folder.
    click("Torna a analitzar");
    waitForIdle();
    EXPECT_EQ(search(), "a");

    analyze("Tria una carpeta", folder);
    EXPECT_EQ(search(), "");

    type(searchField, "a");
    click("Obre la demostració");
    click("Torna a les dades reals");
    EXPECT_EQ(search(), "");

    env().navigation.setGuidedReview(true);
    EXPECT_TRUE(shows("Tria què vols retirar.") && shows(searchField));
    EXPECT_FALSE(shows("Tria una carpeta") || shows("Ves a Aplicacions"));
}

TEST_F(LiveCleanup, AwkwardNamesShowAsPlainTextInsideASmallWindow) {
    main().resize(800, 580);
    const std::string longest(255, 'W');
    // Maps each name on disk to its text on screen. Markup and %1 stay as they are, line breaks
    // become an arrow, and a byte that isn't UTF-8 or an invisible or direction-changing character
    // becomes U+FFFD. The zero-width non-joiner is kept, since Persian spelling needs it, as are
    // Hebrew points. The longest name has 255 bytes, the usual limit for a file name.
    const std::map<std::string, QString> shownAs{{"<b>a<b> &amp; %1", "<b>a<b> &amp; %1"},
                                                 {"una\ndues", "una↵dues"},
                                                 {"mal\xff", "mal\uFFFD"},
                                                 {"\uFEFFte\u200Bsi", "\uFFFDte\uFFFDsi"},
                                                 {"factura\u202Efdp.odt", "factura\uFFFDfdp.odt"},
                                                 {"acta\u2029.txt", "acta↵.txt"},
                                                 {"نامه\u200Cها.txt", "نامه\u200Cها.txt"},
                                                 {"שָׁלוֹם.txt", "שָׁלוֹם.txt"},
                                                 {longest, longest.c_str()}};
    for (const auto& [name, text] : shownAs)
        home.file("Documents/" + name);
    // Measured in the window's own coordinates, however deep a widget is nested: its right edge
    // stays 30 pixels short of the width of 800.
    const auto expectInside = [this](const QString& name) {
        const auto found = all(name);
        ASSERT_FALSE(found.empty()) << name.toStdString();
        for (const QWidget* widget : found)
            EXPECT_LE(widget->mapTo(&main(), widget->rect().topRight()).x(), 770) << name.toStdString();
    };

    scan();
    scrollToEnd();
    for (const auto& [name, text] : shownAs) {
        expectInside(text);
        click("Selecciona " + text);
    }
    expectInside("Exclou d’aquesta anàlisi");
    click("Revisa la selecció");
    for (const auto& [name, text] : shownAs)
        expectInside(folder.c_str() + ("/" + text));
    EXPECT_EQ(control(send).visibleRegion(), control(send).rect()) << "without scrolling";
    click(acceptance);
    click(send);
    click(confirm);
    waitForIdle();
    EXPECT_EQ(entryCount(folder), 0U);
    EXPECT_EQ(entryCount(trash), shownAs.size());
    // A long name must not force the window wider than it was set.
    EXPECT_EQ(main().width(), 800);
}

} // namespace
} // namespace nelm
