/*
 * Drives the whole application through its main and settings windows, by the visible Catalan
 * texts, the shortcuts and the menus, and then checks the state behind them. Each test makes its
 * own Window, whose env() gives access to navigation, live session and background work. Texts and
 * sizes are spelled out here, so changing them in the views means changing them here too.
 */
#include "support/interface/Window.h"

#include <QApplication>
#include <QMenu>

#include <gmock/gmock.h>

namespace nelm {
namespace {

TEST(NelmApp, KeepsPreferencesAcrossARestart) {
    Window window;
    // Samples one point of the page beside the sidebar. The mask drops the alpha byte, since the
    // palette value it is compared with has none.
    const auto pageColor = [&] { return window.main().grab().toImage().pixel(230, 200) & RGB_MASK; };
    EXPECT_EQ(pageColor(), Palette::background.light);

    window.press(Qt::Key_Comma, Qt::ControlModifier);
    window.click("Fosc");
    window.choose("En obrir nelm", "Historial");
    window.click("Espaiat compacte entre seccions");
    EXPECT_EQ(pageColor(), Palette::background.dark);
    // Choosing a start section must not move the user now; it counts from the next launch, checked
    // after the restart.
    EXPECT_EQ(window.env().navigation.selection(), Section::home);

    window.restart();
    EXPECT_EQ(window.env().navigation.selection(), Section::history);
    window.click("Configuració");
    EXPECT_TRUE(window.isChecked("Fosc"));
    EXPECT_TRUE(window.isChecked("Espaiat compacte entre seccions"));
}

TEST(NelmApp, MonitorsOnlyWhileActiveAndLive) {
    Window window;
    // Emits the signal directly, so the test doesn't depend on the desktop really switching
    // applications.
    const auto monitorsWhen = [&](Qt::ApplicationState state) {
        Q_EMIT qApp->applicationStateChanged(state);
        return window.env().work.monitoring();
    };
    EXPECT_TRUE(window.env().work.monitoring());
    EXPECT_FALSE(monitorsWhen(Qt::ApplicationInactive));
    EXPECT_TRUE(monitorsWhen(Qt::ApplicationActive));

    window.click("Obre la demostració");
    EXPECT_FALSE(window.env().work.monitoring());
    // Becoming active again must not resume monitoring while the demonstration is open.
    EXPECT_FALSE(monitorsWhen(Qt::ApplicationActive));

    window.click("Torna a les dades reals");
    EXPECT_TRUE(window.env().work.monitoring());
}

// A change of mode replaces the content and size of the open settings window but keeps the widget.
// The comparison of pointers is an ASSERT because the old pointer is used right after it.
TEST(NelmApp, SwapsTheOpenSettingsWindowWithTheMode) {
    Window window;
    window.click("Configuració");
    const QWidget* settings = window.settings();
    EXPECT_TRUE(window.shows("Anàlisi"));
    EXPECT_EQ(settings->size(), QSize(700, 490));

    window.env().live.setIsDemo(true);
    window.click("Exclusions");
    window.choose("Exemple", "Aplicació Taller");
    window.click("Afegeix");

    ASSERT_EQ(window.settings(), settings);
    EXPECT_EQ(settings->size(), QSize(630, 570));
    EXPECT_THAT(window.names(), testing::IsSupersetOf({"Aplicació Taller", "Documents personals"}));
    // The chosen example is now in the list, so it can't be added a second time.
    EXPECT_FALSE(window.control("Afegeix").isEnabled());
}

TEST(NelmApp, ForgetsTheScannedFolderWhenTheExclusionsChange) {
    Window window;
    // The name contains markup characters, so the later check also shows that the path is
    // displayed literally and not as rich text.
    const Path file = window.home.file("Documents/<b>a&b.txt");
    LiveSession& live = window.env().live;
    live.analyze(file.parent_path(), AnalysisKind::folder, std::nullopt, {});
    // The analysis finishes in the background. Without a snapshot here, its absence further down
    // would prove nothing.
    ASSERT_TRUE(waitUntil([&] { return live.snapshot() != nullptr; }));

    window.click("Configuració");
    window.click("Exclusions");
    // Queued before the click, as the answer to the file panel that the button opens.
    window.panels.answers = {file};
    window.click("Afegeix un fitxer, carpeta o app…");
    EXPECT_TRUE(window.shows(QString::fromStdString(file)));
    EXPECT_FALSE(live.snapshot());

    window.click("Retira l’exclusió");
    EXPECT_THAT(window.env().work.exclusions(), testing::IsEmpty());
}

TEST(NelmApp, TheSectionShortcutsWaitForAnAlertAndWorkFromTheSettings) {
    Window window;
    const NavigationState& navigation = window.env().navigation;
    window.press(Qt::Key_7, Qt::ControlModifier);
    window.click("Esborra l’historial…");
    // With the alert open the shortcut must do nothing: the question is still there, and Escape
    // then dismisses it.
    window.press(Qt::Key_2, Qt::ControlModifier);
    EXPECT_TRUE(window.shows("Esborra els registres locals?"));
    window.press(Qt::Key_Escape);

    // Before the alert has reached the screen.
    QTest::keyClick(&window.control("Esborra l’historial…"), Qt::Key_Space);
    // Triggers the menu's action itself, which bypasses key handling, so navigation has to be
    // refused even on this path.
    window.main().findChildren<QMenu*>().last()->actions().first()->trigger();
    EXPECT_EQ(navigation.selection(), Section::history);
    window.press(Qt::Key_Escape);

    window.click("Configuració");
    window.press(Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(navigation.selection(), Section::storage);
}

// A screen reader announces whatever has the focus, so a stop without a name says nothing.
TEST(NelmApp, ASectionShortcutLeavesTheFocusOnItsItemAndEveryStopHasAName) {
    Window window;
    // The smallest size the window allows is the hardest case for reaching each control.
    window.main().resize(window.main().minimumSize());
    for (const Section section : allCases<Section>()) {
        SCOPED_TRACE(rawValue(section).toStdString());
        // Digit keys have consecutive codes, so this relies on the sections being numbered from 0
        // in shortcut order: value 2, storage, gives Key_3.
        window.press(static_cast<Qt::Key>(Qt::Key_1 + static_cast<int>(section)), Qt::ControlModifier);
        ASSERT_EQ(window.focusedName(), rawValue(section));
        QStringList unnamed;
        QString name;
        // Tabs until the focus is back on the sidebar item. The limit of 100 turns a focus trap
        // into a failure instead of an endless loop.
        for (int stops = 0; stops < 100 && name != rawValue(section); ++stops) {
            window.press(Qt::Key_Tab);
            name = window.focusedName();
            if (name.isEmpty())
                unnamed.append(window.main().focusWidget()->metaObject()->className());
        }
        EXPECT_EQ(name, rawValue(section)) << "Tab goes round";
        EXPECT_THAT(unnamed, testing::IsEmpty());
    }
}

// A shortcut or the way back to the report leaves the guided review on; clicking the sidebar item
// is what ends it.
TEST(NelmApp, OnlyTheSidebarEndsAGuidedReview) {
    Window window;
    NavigationState& navigation = window.env().navigation;
    navigation.setGuidedReview(true);

    window.press(Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(navigation.selection(), Section::storage);
    window.click("Torna a l’informe");
    EXPECT_EQ(navigation.selection(), Section::home);
    EXPECT_TRUE(navigation.guidedReview());

    window.click("Inici");
    EXPECT_FALSE(navigation.guidedReview());
}

} // namespace
} // namespace nelm
