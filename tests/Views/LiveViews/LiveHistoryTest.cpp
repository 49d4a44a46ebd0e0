/*
 * Writes records to the history store of a test window, restarts the window so that it reads them,
 * and checks what the history section shows, filters and clears.
 */
#include "Services/HistoryStore.h"
#include "support/interface/LiveWindow.h"

#include <gtest/gtest.h>

namespace nelm {
namespace {

TEST(LiveHistory, FiltersRecordsAndClearsThemOnlyAfterTheConfirmation) {
    LiveWindow window;
    HistoryStore::write({{.name = "mogut", .moved = true, .trashURL = "/trash/mogut"}, {.name = "refusat"}},
                        HistoryStore::defaultURL());
    window.restart();
    window.click("Historial");
    EXPECT_TRUE(window.shows("mogut") && window.shows("refusat"));
    window.choose("Resultat", "Completats");
    EXPECT_TRUE(window.shows("mogut") && !window.shows("refusat"));

    // The filter is still in place after a visit to another section.
    window.choose("Resultat", "Errors");
    window.click("Neteja");
    window.click("Historial");
    EXPECT_TRUE(window.shows("refusat"));
    EXPECT_FALSE(window.shows("mogut") || window.shows("Mostra a la Paperera"));

    window.click("Esborra l’historial…");
    window.click("Cancel·la");
    // Counts both records although the filter shows one: filtering doesn't touch the history
    // itself.
    EXPECT_EQ(window.live().history().size(), 2U);
    // The name with the ellipsis opens the alert; the one without it confirms there.
    window.click("Esborra l’historial…");
    EXPECT_EQ(window.fillOf("Esborra l’historial"), Palette::danger.resolved());
    window.click("Esborra l’historial");
    EXPECT_TRUE(window.shows("Encara no hi ha operacions"));
}

TEST(LiveHistory, EachTrashButtonNamesItsRecordToAssistiveTechnology) {
    LiveWindow window;
    // The record that wasn't moved gets no button, so three records give two descriptions.
    HistoryStore::write({{.name = "primer", .moved = true, .trashURL = "/trash/primer"},
                         {.name = "refusat"},
                         {.name = "segon", .moved = true, .trashURL = "/trash/segon"}},
                        HistoryStore::defaultURL());
    window.restart();
    window.click("Historial");
    EXPECT_EQ(window.descriptions("Mostra a la Paperera"), QStringList({"primer", "segon"}));
}

} // namespace
} // namespace nelm
