#include "Services/HistoryStore.h"
#include "support/Figure.h"
#include "support/interface/LiveWindow.h"

#include <random>

namespace nelm {
namespace {

constexpr std::size_t itemCount = 50'000;

// In a single folder, since subfolders would count towards the scan's limit.
struct LargeFolder : TemporaryFolder {
    LargeFolder() {
        std::mt19937 random;
        for (std::size_t number = 0; number < itemCount; ++number)
            std::filesystem::resize_file(
                file("Presentació del projecte " + std::to_string(number) + ".pdf", ""),
                random() % 10'000'000);
    }
};

// The cleanup section over a fresh scan and a full history, with the list's first rows in view.
struct Screen : LiveWindow {
    Screen() {
        static const LargeFolder folder;
        std::vector<OperationResult> history;
        while (history.size() < HistoryStore::maximumRecords)
            history.push_back(
                {.name = "Informe.pdf", .moved = true, .detail = "Enviat", .trashURL = "/Informe.pdf"});
        HistoryStore::write(history, HistoryStore::defaultURL());
        restart();
        env().work.stopMonitoring();
        click("Neteja");
        analyze("Tria una carpeta", folder.path());
        ensure(live().snapshot() && live().snapshot()->items.size() == itemCount, "every file to be listed");
        scroll(searchField().mapTo(&main(), QPoint()).y() - 80);
    }

    QWidget& searchField() { return control("Cerca dins l’anàlisi"); }

    double millisecondsUntilPainted(const std::function<void()>& input) {
        settle();
        const Seconds elapsed = timeOf([&] {
            input();
            // The first pass brings the widgets up to date, and the second paints what it changed.
            settle();
            settle();
        });
        return elapsed.count() * 1'000;
    }

    double millisecondsToClick(const QString& name) {
        QWidget& target = control(name);
        return millisecondsUntilPainted([&] { QTest::mouseClick(&target, Qt::LeftButton); });
    }
};

// The slowest key of a search that narrows the list down.
const Figure keystroke("search_keystroke_ms", [] {
    Screen screen;
    QWidget& field = screen.searchField();
    double slowest = 0;
    for (const char key : std::string("te 4999"))
        slowest = std::max(slowest, screen.millisecondsUntilPainted([&] { QTest::keyClick(&field, key); }));
    ensure(screen.listedNames().first().contains("4999"), "the list to follow the search");
    return slowest;
});

const Figure toggle("toggle_ms", [] {
    Screen screen;
    const double elapsed = screen.millisecondsToClick("Selecciona " + screen.listedNames().first());
    ensure(screen.shows("1 elements seleccionats"), "the item to be selected");
    return elapsed;
});

const Figure sectionSwitch("section_switch_ms", [] {
    Screen screen;
    screen.click("Historial");
    double slowest = 0;
    for (const Section section : allCases<Section>()) {
        slowest = std::max(slowest, screen.millisecondsToClick(rawValue(section)));
        ensure(screen.env().navigation.selection() == section, "the section to be shown");
    }
    return slowest;
});

} // namespace
} // namespace nelm
