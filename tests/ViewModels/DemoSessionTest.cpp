/*
 * Follows a DemoSession from scan through results and review to a simulated completion, with
 * cancelling, restarting and recorded uninstalls along the way. Scans advance through the event
 * loop, so tests start one and then wait until the phase changes. Finished simulations are judged
 * by what they add to the history, which already holds sample entries.
 */
#include "ViewModels/DemoSession.h"

#include "DemoData/DemoProvider.h"
#include "support/Waiting.h"

#include <gmock/gmock.h>

namespace nelm {
namespace {

constexpr std::chrono::milliseconds instant{0};

// start returns before the scan is done; waitUntil gives it the time to reach the results and
// reports whether it did.
bool scan(DemoSession& session, bool preselect, const QSet<QString>& excluding = {}) {
    session.start(preselect, excluding, instant);
    return waitUntil([&] { return session.phase() == ScanPhase::results; });
}

class DemoSessionTest : public testing::Test {
protected:
    DemoSession session{std::make_shared<DemoProvider>()};
    // Read from session, so it has to be declared after it.
    const std::size_t sampleEntries = session.history().size();
};

TEST_F(DemoSessionTest, GoesFromTheScanToOneEntryInTheHistory) {
    std::vector<int> stages;
    QProperty<double> progress([&] { return session.progress(); });
    // Records the stage at each change of progress. The notifier works only while observer is
    // alive, so the variable has to stay.
    const auto observer = progress.addNotifier([&] { stages.push_back(session.stageIndex()); });
    ASSERT_TRUE(scan(session, true));
    ASSERT_EQ(stages.size(), 50);
    // Fifty steps cover five stages, ten each: step 9 is still in stage 0, step 10 in 1, step 30
    // in 3, and step 50 stays in the last, 4. The indices here are one lower than the steps.
    EXPECT_EQ(std::tuple(stages[8], stages[9], stages[29], stages[49]), std::tuple(0, 1, 3, 4));
    EXPECT_TRUE(session.lastScan());
    EXPECT_EQ(session.selectedIDs(), (QSet<QString>{"temp", "logs"}));

    // Has no effect outside the review: the phase remains results.
    session.completeSimulation();
    EXPECT_EQ(session.phase(), ScanPhase::results);
    session.review();
    session.backToResults();
    session.toggle(session.candidates()[1]);
    session.toggle(session.candidates()[4]);
    session.review();
    session.toggle(session.candidates()[2]);
    // Cancelling doesn't leave the review, since the next call still completes the simulation. The
    // second completion adds nothing, so the history grows by one entry only.
    session.cancel();
    session.completeSimulation();
    session.completeSimulation();

    EXPECT_EQ(session.phase(), ScanPhase::completed);
    EXPECT_EQ(session.completedCount(), 124 + 48);
    EXPECT_EQ(session.completedBytes(), 5'200'000'000);
    ASSERT_EQ(session.history().size(), sampleEntries + 1);
    const HistoryEntry& entry = session.history().front();
    EXPECT_EQ(std::tuple(entry.title, entry.count, entry.bytes),
              std::tuple("Neteja simulada", 172, 5'200'000'000));
}

TEST_F(DemoSessionTest, ACancelledScanTakesNoFurtherStep) {
    session.start(true, {}, instant);
    // Gives the scan a chance to begin before it is cancelled.
    QCoreApplication::processEvents();
    session.cancel();

    // By the time another session has scanned, this one would have too.
    DemoSession other(std::make_shared<DemoProvider>());
    ASSERT_TRUE(scan(other, true));
    EXPECT_EQ(session.phase(), ScanPhase::cancelled);
    EXPECT_EQ(session.progress(), 0);
    EXPECT_FALSE(session.lastScan());
}

TEST_F(DemoSessionTest, ARestartClearsTheResultsAndOnlyTheLastOptionsCount) {
    ASSERT_TRUE(scan(session, true));
    session.start(true, {}, instant);
    EXPECT_TRUE(session.candidates().empty());
    EXPECT_TRUE(session.selectedIDs().isEmpty());

    // This starts while the scan from the previous start is still under way, so its options must
    // replace the earlier ones: nothing is preselected now.
    ASSERT_TRUE(scan(session, false, {"Fitxers grans"}));
    EXPECT_EQ(session.lowRisk().size(), 2);
    EXPECT_THAT(session.reviewRequired(), testing::ElementsAre(testing::Field(&Candidate::id, "cache")));
    // Without a selection there is nothing to review, and the phase stays at results.
    session.review();
    EXPECT_EQ(session.phase(), ScanPhase::results);
}

TEST_F(DemoSessionTest, AnUninstallCountsOnlyTheApplicationsOwnUnprotectedParts) {
    // Held in a local because the references below point into it.
    const auto applications = session.data().applications();
    const DemoApplication& taller = applications[0];
    const DemoApplication& system = applications[4];
    // A copy of a real component with its risk lowered; it must not count just because the caller
    // says it is low.
    Candidate altered = taller.components[5];
    altered.risk = Risk::low;

    session.recordApplicationSimulation(system, system.components);
    session.recordApplicationSimulation(taller,
                                        {taller.components[4], altered, applications[1].components[0]});
    // Neither call leaves an entry: an uninstall with no acceptable part isn't recorded at all.
    EXPECT_EQ(session.history().size(), sampleEntries);

    session.recordApplicationSimulation(
        taller, {taller.components[0], taller.components[2], taller.components[0], taller.components[4]});
    ASSERT_EQ(session.history().size(), sampleEntries + 1);
    EXPECT_EQ(session.history().front().count, 13);
    EXPECT_EQ(session.history().front().bytes, 39'500'000'000);
    // Recording an uninstall goes straight to the history and leaves the scan's phase alone.
    EXPECT_EQ(session.phase(), ScanPhase::idle);
}

TEST(DemoSession, NeverSelectsARepeatedProtectedOrUnknownCandidate) {
    struct Provider : DemoProvider {
        std::vector<Candidate> candidates() const override {
            // The sizes 1, 10 and 100 make each sum unique, so a total of 1 proves that just the
            // first "twice" counts.
            return {{.id = "twice", .bytes = 1, .risk = Risk::low},
                    {.id = "twice", .bytes = 10, .risk = Risk::low},
                    {.id = "locked", .bytes = 100, .risk = Risk::protected_}};
        }
    };
    DemoSession session(std::make_shared<Provider>());
    ASSERT_TRUE(scan(session, true));
    session.toggle(session.candidates().back());
    session.toggle({.id = "unknown"});
    EXPECT_EQ(session.selectedIDs(), QSet<QString>{"twice"});

    // The risk passed in claims low, but the session goes by the candidate it holds under that id,
    // which is protected.
    session.toggle({.id = "locked", .risk = Risk::low});
    EXPECT_EQ(session.selectedBytes(), 1);
}

} // namespace
} // namespace nelm
