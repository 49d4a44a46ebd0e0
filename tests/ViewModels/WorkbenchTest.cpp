/*
 * Drives a Workbench through whole analyses, comparisons, monitoring and reminders, with real
 * scanning and comparing, while the test picks the disk to list and the results of the tools.
 * start() builds the gate, the settings and the Workbench anew over the same files, so it also
 * serves as a restart. The background steps report through enter(), which records them and may
 * hold one at the gate; the tests then cancel, quit or open the gate and look at the state that
 * remains.
 */
#include "ViewModels/Workbench.h"

#include "Platform/Cancelled.h"
#include "ViewModels/LiveSession.h"
#include "support/Gate.h"
#include "support/Maintenance.h"
#include "support/Privileges.h"
#include "support/ThrowawayHome.h"

#include <QJsonArray>

#include <gmock/gmock.h>

namespace nelm {
namespace {

using testing::ElementsAre;
using testing::Pair;

enum class Step { none, listing, target, applications, comparison, protections };
constexpr std::array allSteps{Step::listing, Step::target, Step::applications, Step::comparison,
                              Step::protections};

// The real engine over a small "startup disk", with a gate that can be put in any step.
class WorkbenchTest : public testing::Test {
protected:
    void SetUp() override {
        home.file("disk/Fotos/a", "same");
        home.file("disk/Fotos/b", "same");
        home.file("disk/Textos/c");
        start();
    }
    void TearDown() override { quit(); }

    void quit() {
        // The Workbench goes first, which makes its work stop. The gate, the step list and the
        // settings may be replaced only once the background tasks have ended, because the steps
        // still use them.
        work.reset();
        BackgroundTask::waitForAll();
    }
    void enter(Step step, const std::stop_token& stop) {
        // Recorded before the wait, so while a step is held it is the last one in the list.
        steps.push_back(step);
        if (step == heldStep)
            gate->pass(stop);
    }
    void start(Step held = Step::none) {
        quit();
        heldStep = held;
        steps.clear();
        gate.emplace();
        // With no pause between samples, monitoring fills its list quickly enough for a test.
        Workbench::Dependencies machine{
            .home = home.path(), .applications = home / "Applications", .monitoringPause = {}};
        machine.targets = [this](const Path&) {
            // The listing gets an empty stop token, so a cancel cannot release it and a test that
            // holds it must open the gate. The path asked for is ignored, so authorizing / leads
            // to the small disk.
            enter(Step::listing, {});
            return DiskAnalysis::startupTargets(home / "disk");
        };
        machine.scan = [this](const Path& root, AnalysisKind kind, auto owner, auto limit, auto excluded,
                              auto stop, auto user) {
            enter(kind == AnalysisKind::applications ? Step::applications : Step::target, stop);
            return RealAnalyzer::scan(root, kind, owner, limit, excluded, stop, user);
        };
        machine.findDuplicates = [this](const AnalysisSnapshot& snapshot, Bytes bytes, auto stop) {
            budget = bytes;
            enter(Step::comparison, stop);
            // A cancel during the wait ends the step here, before the comparison starts.
            throwIfCancelled(stop);
            return DuplicateAnalyzer::find(snapshot, bytes, stop);
        };
        machine.runTool = [this](const Tool&, auto stop) {
            enter(Step::protections, stop);
            return toolOutcome;
        };
        settings.emplace(home / "settings.json");
        work.emplace(*settings, machine);
    }
    void settle() {
        ASSERT_TRUE(waitUntil([&] { return !work->isBusy(); }));
    }
    void beginAnalysis() {
        ASSERT_TRUE(work->authorizeDisk("/"));
        work->analyze();
    }
    void analyze() {
        beginAnalysis();
        settle();
    }
    QStringList areas() const {
        QStringList titles;
        for (const AnalysisArea& area : work->report()->areas)
            titles += (area.completed ? "+" : "-") + area.title;
        return titles;
    }
    QString message() const { return work->message().value_or(""); }

    ThrowawayHome home;
    Step heldStep = Step::none;
    std::vector<Step> steps;
    Bytes budget = 0;
    std::optional<Tool::Outcome> toolOutcome;
    std::optional<Gate> gate;
    std::optional<SettingsStore> settings;
    std::optional<Workbench> work;
};

TEST_F(WorkbenchTest, LeadsFromAnAuthorisedDiskToTheTrashAndTheHistory) {
    analyze();
    ASSERT_EQ(message(), "Informe preparat. No s’ha modificat cap fitxer.");
    const auto& proposals = work->report()->proposals();
    // Looked up by folder: its files are far too small to be proposed for their size, so this is
    // the proposal for the copies.
    const auto copies = std::ranges::find(proposals, home / "disk/Fotos", &AnalysisProposal::root);
    ASSERT_NE(copies, proposals.end());
    work->toggleProposal(copies->id);
    const Path folder = work->selectedProposals().at(0)->items.at(0).url.parent_path();

    LiveSession live(home / "history.json", {.home = home.path()});
    live.analyze(folder, AnalysisKind::folder, {}, work->exclusions());
    ASSERT_TRUE(waitUntil([&] { return !live.isBusy(); }));
    live.toggle(live.snapshot()->items.at(1));
    live.prepareReview();
    live.confirm(live.review()->id);
    ASSERT_TRUE(waitUntil([&] { return !live.isBusy(); }));

    EXPECT_EQ(contentOf(folder / "a"), "same");
    EXPECT_EQ(entryCount(folder), 1);
    const LiveSession next(home / "history.json");
    ASSERT_EQ(next.history().size(), 1);
    EXPECT_TRUE(next.history()[0].moved);
    EXPECT_EQ(next.history()[0].trashURL, home / ".local/share/Trash/files/b");
    EXPECT_EQ(contentOf(home / ".local/share/Trash/files/b"), "same");
}

TEST_F(WorkbenchTest, ShowsEachStageAndReportsEachArea) {
    std::vector<std::pair<QString, double>> shown;
    // The binding follows the Workbench's progress, and the observer notes the stage at each
    // change, so a stage has to be set before its progress. The handler stops listening when
    // destroyed, hence the named variable.
    QProperty<double> progress([&] { return work->progress(); });
    const auto observer =
        progress.onValueChanged([&] { shown.emplace_back(work->stage().section('/', -1), progress); });
    work->setIncludeFiles(false);
    analyze();
    // The long decimal is 0.425 as the sum comes out in a double. Pair compares exactly, so
    // writing 0.425 here would fail.
    EXPECT_THAT(shown, ElementsAre(Pair("Recursos i volum d’inici", 0.1), Pair("Fotos", 0.15),
                                   Pair("Textos", 0.42500000000000004), Pair("Aplicacions", 0.75),
                                   Pair("Comparant possibles duplicats", 0.82), Pair("Proteccions", 0.9),
                                   Pair("Proteccions", 1)));
    EXPECT_EQ(
        areas().join('|'),
        "+Recursos|-Abast del disc|+Fotos|+Textos|-Aplicacions|+Duplicats · Fotos|+Duplicats · Textos|-FileVault|-Gatekeeper|-Firewall|-Actualitzacions de macOS");
    EXPECT_EQ(budget, 4'000'000'000);

    home.folder("Applications");
    work->forgetAreas();
    work->analyze();
    settle();
    EXPECT_EQ(areas().first(5).join('|'),
              "+Recursos|-Abast del disc|-Disc d’inici|+Aplicacions|-Fitxers personals");

    // A listing that fails costs its own areas, and the report is still written.
    std::filesystem::remove_all(home / "disk");
    analyze();
    EXPECT_EQ(areas().first(3).join('|'), "+Recursos|-Disc d’inici|-Abast del disc");
}

TEST_F(WorkbenchTest, EndsInTheSameStateWhicheverStepIsCancelled) {
    for (const Step step : allSteps) {
        SCOPED_TRACE(static_cast<int>(step));
        start(step);
        beginAnalysis();
        ASSERT_TRUE(gate->waitUntilReached());
        work->addExclusion("/refused");
        work->cancel();
        // The others must hear of the cancellation by themselves.
        if (step == Step::listing || step == Step::protections)
            gate->open();
        settle();
        // No further step was entered after the cancel, and wherever it came, the stage and
        // progress end at the same values.
        EXPECT_EQ(steps.back(), step);
        EXPECT_EQ(work->stage(), "Proteccions");
        EXPECT_EQ(work->progress(), 0.9);
        EXPECT_EQ(message(), "Anàlisi cancel·lada. No s’ha modificat cap fitxer.");
        EXPECT_TRUE(!work->report() && work->exclusions().empty());
    }
    gate->open();
    analyze();
    EXPECT_TRUE(work->report());
}

TEST_F(WorkbenchTest, StopsItsWorkWhenItEndsInAnyStep) {
    for (const Step step : allSteps) {
        start(step);
        work->startMonitoring();
        beginAnalysis();
        ASSERT_TRUE(gate->waitUntilReached());
        work.reset();
        // Only the listing needs the gate opened; the other steps have to stop because the
        // Workbench is destroyed.
        if (step == Step::listing)
            gate->open();
        quit();
        QCoreApplication::processEvents();
        EXPECT_EQ(steps.back(), step);
    }
}

TEST_F(WorkbenchTest, WorkThatCannotStartIsAFailure) {
    const auto snapshot = std::make_shared<const AnalysisSnapshot>(scanOf(home / "disk/Fotos"));
    // The lambdas reach work through the fixture, so they act on the Workbench that start() has
    // just built.
    const std::pair<std::function<void()>, QString> cases[] = {
        {[&] { work->analyze(); }, "No s’ha pogut completar la lectura."},
        {[&] { work->findDuplicates(snapshot); },
         "Comparació interrompuda. Torna a analitzar abans de continuar."},
        {[&] { work->startMonitoring(); }, "No s’ha pogut completar la lectura."},
        {[&] { work->setWeeklyReminder(true); }, "No s’ha pogut programar el recordatori."},
    };
    const ThreadShortage shortage(home.path());
    for (const auto& [begin, failure] : cases) {
        start();
        begin();
        ASSERT_TRUE(waitUntil([&] { return work->message(); }));
        EXPECT_EQ(message(), failure);
        EXPECT_FALSE(work->isBusy() || work->monitoring() || work->reminderEnabled());
    }
}

TEST_F(WorkbenchTest, KeepsWhatASecondCopyHasStored) {
    // Two stores over one file, each with a Workbench that was built before the other wrote. A
    // change must therefore be merged into what the file holds now; writing back the list as first
    // loaded would lose /first or /second.
    SettingsStore otherSettings(home / "settings.json");
    Workbench other(otherSettings);
    other.addExclusion("/first");
    work->setIncludeFiles(false);
    work->addExclusion("/gone");
    other.addExclusion("/second");
    work->removeExclusion("/gone");
    other.setIncludeProtections(false);
    start();
    EXPECT_THAT(work->exclusions(), ElementsAre("/first", "/second"));
    EXPECT_FALSE(work->includeFiles() || work->includeProtections());
}

TEST_F(WorkbenchTest, ADamagedExclusionCostsThatEntryAlone) {
    settings->set("realExclusions", QJsonArray{"/home/u/Private", "/home/u/Taxes", 5});
    start();
    EXPECT_THAT(work->exclusions(), ElementsAre("/home/u/Private", "/home/u/Taxes"));

    work->addExclusion("/home/u/New");
    work->removeExclusion("/home/u/Taxes");
    start();
    EXPECT_THAT(work->exclusions(), ElementsAre("/home/u/Private", "/home/u/New"));
    // The unreadable entry is skipped in use but stays in the file: removing Taxes from Private,
    // Taxes, 5, New leaves Private, 5, New.
    EXPECT_EQ(settings->value("realExclusions"), QJsonArray({"/home/u/Private", 5, "/home/u/New"}));
}

TEST_F(WorkbenchTest, AnExclusionThatCannotBeSavedHoldsAndIsSavedWithTheNext) {
    // Root may write despite the permission bits, so the refusal below needs an ordinary user.
    const OrdinaryUser user(home.path());
    work->addExclusion("/first");
    // Execute alone lets paths inside be reached but no entry be created or replaced.
    std::filesystem::permissions(home.path(), std::filesystem::perms::owner_exec);
    work->addExclusion("/second");
    EXPECT_EQ(message(), "No s’ha pogut desar la configuració.");
    EXPECT_THAT(work->exclusions(), ElementsAre("/first", "/second"));

    std::filesystem::permissions(home.path(), std::filesystem::perms::owner_all);
    work->addExclusion("/third");
    EXPECT_FALSE(work->message());
    start();
    EXPECT_THAT(work->exclusions(), ElementsAre("/first", "/second", "/third"));
}

TEST_F(WorkbenchTest, KeepsSettingsAcrossARestartByteForByte) {
    // The bytes e9 and e8 alone are not valid UTF-8 and must not merge into one replacement
    // character; %E9 must not be read as an escape; and the last two look alike but are the
    // composed and decomposed forms.
    const std::vector<Path> paths{"/a/caf\xe9", "/a/caf\xe8", "/a/%E9 \n", "/a/caf\u00e9", "/a/cafe\u0301"};
    // The added trailing slash is dropped, and the repeated first path is kept once.
    for (const Path& path : paths)
        work->addExclusion(path / "");
    work->addExclusion(paths[0]);
    work->addExclusion("/gone");
    work->removeExclusion("/gone");
    work->setIncludeProtections(false);
    // A string where a boolean belongs is passed over, so files stay included.
    settings->set("analysisFiles", "false");
    start();
    EXPECT_EQ(work->exclusions(), paths);
    EXPECT_EQ(settings->value("realExclusions")[3].toString(), "/a/caf\u00e9");
    EXPECT_TRUE(work->includeFiles() && work->includeApplications() && !work->includeProtections());
}

TEST_F(WorkbenchTest, AuthorisesOnlyVolumesAndLeavesExclusionsOutOfARun) {
    EXPECT_FALSE(work->authorizeDisk(home / "disk"));
    EXPECT_TRUE(work->message() && !work->hasStartupDiskAccess());
    analyze();
    const QString id = work->report()->proposals().at(0).id;
    work->toggleProposal("unknown");
    work->toggleProposal(id);
    work->ignoreProposal(id);
    EXPECT_TRUE(work->selectedProposalIDs().empty() && work->ignoredProposalIDs().contains(id));

    work->addExclusion(home / "disk/Fotos/b");
    // The report no longer matches the exclusions, so it is dropped; the next run finds only a in
    // Fotos and forgets what was ignored.
    EXPECT_FALSE(work->report());
    analyze();
    EXPECT_EQ(work->authorizedDisks().size(), 1);
    EXPECT_EQ(work->report()->snapshots.at(0)->items.size(), 1);
    EXPECT_TRUE(work->ignoredProposalIDs().empty());
}

TEST_F(WorkbenchTest, TiesAComparisonToItsSnapshot) {
    const auto snapshot = std::make_shared<const AnalysisSnapshot>(scanOf(home / "disk/Fotos"));
    start(Step::comparison);
    work->findDuplicates(snapshot);
    work->analyze();
    EXPECT_FALSE(work->scanning());
    work->cancel();
    settle();
    EXPECT_EQ(message(), "Comparació interrompuda. Torna a analitzar abans de continuar.");

    gate->open();
    work->findDuplicates(snapshot);
    settle();
    ASSERT_TRUE(work->duplicatesOf(snapshot->id));
    EXPECT_EQ(work->duplicates()->groups.size(), 1);
    EXPECT_FALSE(work->duplicatesOf(QUuid::createUuid()));
}

TEST_F(WorkbenchTest, KeepsTheNewestSamplesAndNoneAfterAStop) {
    work->startMonitoring();
    // The stop comes at once, so a sample that is still being taken must be discarded when it
    // arrives.
    work->stopMonitoring();
    BackgroundTask::waitForAll();
    EXPECT_TRUE(work->samples().empty());

    work->startMonitoring();
    ASSERT_TRUE(waitUntil([&] { return !work->samples().empty(); }));
    const QUuid first = work->samples().front().id;
    // Once the oldest sample has been pushed out, the list must have reached its limit.
    ASSERT_TRUE(waitUntil([&] { return work->samples().front().id != first; }));
    EXPECT_EQ(work->samples().size(), Workbench::maximumSamples);
}

TEST_F(WorkbenchTest, FollowsTheRemindersOutcomeAndItsLastRequest) {
    const auto request = [&](std::optional<Tool::Outcome> outcome, std::initializer_list<bool> flips) {
        // Set before any request, because the tool runs in the background and its result is read
        // there.
        toolOutcome = std::move(outcome);
        for (const bool enabled : flips)
            work->setWeeklyReminder(enabled);
        BackgroundTask::waitForAll();
        return work->reminderEnabled();
    };
    EXPECT_FALSE(request(std::nullopt, {true}));
    EXPECT_EQ(message(), "No s’ha pogut programar el recordatori.");
    EXPECT_FALSE(request(Tool::Outcome{.status = 1}, {true}));
    EXPECT_EQ(message(), "Les notificacions no estan autoritzades. Pots revisar-ho als ajustos de macOS.");
    // Two requests in a row: the later one decides, so on and then off leaves no timer file, while
    // off and then on leaves the reminder enabled.
    EXPECT_FALSE(request(Tool::Outcome(), {true, false}));
    EXPECT_FALSE(std::filesystem::exists(home / ".config/systemd/user/nelm.weekly.timer"));
    EXPECT_TRUE(request(Tool::Outcome(), {false, true}));

    // Nothing is requested here; refreshing alone picks up the tool's status and turns the
    // reminder off.
    toolOutcome = Tool::Outcome{.status = 3};
    work->refreshReminder();
    EXPECT_TRUE(waitUntil([&] { return !work->reminderEnabled(); }));
}

} // namespace
} // namespace nelm
