/*
 * Runs a session against real files in a throwaway home and checks what ends up on disk, in the
 * history and in its messages. A batch goes through scan, selection, review and confirmation in
 * that order, since each stage needs the result of the one before. Scans and batches run in the
 * background, so the tests either settle until the session is idle or hold the work at a gate,
 * where they cancel it, destroy the session or end the process.
 */
#include "ViewModels/LiveSession.h"

#include "Platform/Termination.h"
#include "Services/HistoryStore.h"
#include "support/EchoProcess.h"
#include "support/Gate.h"
#include "support/Maintenance.h"
#include "support/Privileges.h"
#include "support/ThrowawayHome.h"

#include <QTimer>

#include <gmock/gmock.h>

#include <csignal>
#include <thread>

#include <unistd.h>

namespace nelm {
namespace {

namespace fs = std::filesystem;

class LiveSessionTest : public testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"a", "b", "c"})
            home.file(root / name);
        live.emplace(historyURL, LiveSession::Dependencies{.home = home.path()});
    }

    void settle() {
        ASSERT_TRUE(waitUntil([&] { return !live->isBusy(); }));
    }
    void scan(const Path& folder, AnalysisKind kind = AnalysisKind::folder) {
        live->analyze(folder, kind, {}, {});
        settle();
    }
    // Toggling flips each item, so this selects everything only when nothing is selected yet.
    void selectAll() {
        for (const RealItem& item : live->snapshot()->items)
            live->toggle(item);
    }
    void confirmAll() {
        selectAll();
        live->prepareReview();
        ASSERT_TRUE(live->review());
        live->confirm(live->review()->id);
    }
    // Starts a batch and holds it inside the given move until it is asked to stop. A batch that nobody
    // stops goes on after a while and moves everything.
    void holdBatch(int heldNumber = 1) {
        constexpr std::chrono::seconds unstoppedHold{20};
        const auto held = [this, heldNumber](const auto& plan, const auto& snapshot, const auto& excluded,
                                             const auto& running, const RealTrash::Move& move,
                                             const auto& keep, const std::stop_token& stop, const Path& own) {
            int moves = 0;
            // The wait comes before the real move, so once released the held item is still moved.
            // With heldNumber 6, five moves finish freely and the sixth waits.
            const auto heldMove = [&](const Path& url, const RealTrash::LastCheck& lastCheck) {
                if (++moves >= heldNumber)
                    gate.pass(stop, unstoppedHold);
                return move(url, lastCheck);
            };
            return RealTrash::execute(plan, snapshot, excluded, running, heldMove, keep, stop, own);
        };
        live.emplace(historyURL, LiveSession::Dependencies{.home = home.path(), .execute = held});
        scan(root);
        confirmAll();
        ASSERT_TRUE(gate.waitUntilReached());
    }
    QString message() const { return live->message().value_or(""); }

    // Members are destroyed in reverse order, so the session goes first, while the gate and the
    // home that its work uses still exist.
    ThrowawayHome home;
    Path root = home / "Documents";
    Path historyURL = home / "state/history.json";
    Gate gate;
    std::optional<LiveSession> live;
};

TEST_F(LiveSessionTest, MovesOnlyTheReviewedItemsAndOnlyForTheirPlan) {
    scan(root);
    selectAll();
    live->prepareReview();
    const QUuid superseded = live->review()->id;
    // A copy, because the session drops its snapshot once the batch is over and the path is still
    // needed then.
    const RealItem kept = live->snapshot()->items[1];
    live->exclude(kept);
    live->toggle(kept);
    // Changing the selection makes the first plan void, and its id stays void after a second
    // review exists. Neither call may start a batch.
    live->confirm(superseded);
    live->prepareReview();
    live->confirm(superseded);
    EXPECT_FALSE(live->isBusy());

    live->confirm(live->review()->id);
    settle();
    EXPECT_EQ(
        message(),
        "Operació completada. Consulta l’historial; l’espai no s’allibera fins que buides la Paperera.");
    EXPECT_EQ(entryCount(root), 1);
    EXPECT_TRUE(fs::exists(kept.url));
    EXPECT_FALSE(live->snapshot());
}

TEST_F(LiveSessionTest, CapsTheSelectionAndIgnoresItemsOfAnEarlierScan) {
    scan(root);
    const RealItem stale = live->snapshot()->items[0];
    // 98 more files make 101 with a, b and c, one above the limit of 100, so the last toggle in
    // selectAll is refused. Toggling a selected item then leaves 99.
    for (int index = 0; index < 98; ++index)
        home.file(root / std::to_string(index));
    live->rescan();
    settle();
    live->toggle(stale);
    live->prepareReview();
    EXPECT_EQ(message(), "La revisió ha caducat o no correspon a aquesta anàlisi.");

    selectAll();
    EXPECT_EQ(live->selected().size(), 100);
    EXPECT_EQ(message(), "Revisa com a màxim 100 elements per operació.");
    live->toggle(live->snapshot()->items[0]);
    EXPECT_EQ(live->selected().size(), 99);
}

TEST_F(LiveSessionTest, KeepsItsScanWhenARootIsRefusedAndItsExclusionsOnARescan) {
    live->analyze(root, AnalysisKind::folder, {}, {root / "b"});
    settle();
    selectAll();
    scan(home.path());
    EXPECT_EQ(message(), MaintenanceError(MaintenanceError::protected_).errorDescription());
    EXPECT_EQ(live->selected().size(), 2);

    live->rescan();
    // Checked before settling: a rescan drops the old result at once, not when the new one
    // arrives. The two items found afterwards are a and c, so the exclusion of b was carried over.
    EXPECT_FALSE(live->snapshot() || live->message() || !live->selected().empty());
    settle();
    EXPECT_EQ(live->snapshot()->items.size(), 2);
}

TEST_F(LiveSessionTest, RefusesAnApplicationThatIsReallyRunning) {
    const std::string identifier = "cat.example.t" + QUuid::createUuid().toString(QUuid::Id128).toStdString();
    const Path bundle = installBundle(home, "Eina.app", infoListOf(identifier));
    fs::copy_file("/bin/cat", bundle / "Contents/cat");
    scan(bundle.parent_path(), AnalysisKind::applications);
    {
        // The process starts after the scan, so the scan cannot have noticed it and the refusal
        // must come from a later check. It ends with this block, which lets the second attempt
        // succeed.
        const EchoProcess process(bundle / "Contents/cat");
        confirmAll();
        settle();
    }
    EXPECT_EQ(message(), "L’aplicació està oberta. Tanca-la abans de continuar.");
    EXPECT_EQ(HistoryStore::read(historyURL).at(0).name, "Lot aturat abans de completar-se");
    EXPECT_TRUE(fs::exists(bundle));

    scan(bundle.parent_path(), AnalysisKind::applications);
    confirmAll();
    settle();
    EXPECT_FALSE(fs::exists(bundle));

    scan(root);
    EXPECT_EQ(live->knownApps().size(), 1);
    live->forgetFolder();
    EXPECT_TRUE(live->knownApps().empty());
}

TEST_F(LiveSessionTest, ChangesNothingDuringABatchAndStopsItAfterTheCurrentItem) {
    // The history is full before holdBatch builds its session, so the record of the held move must
    // push out an old one and the size stays at the maximum.
    HistoryStore::write(std::vector<OperationResult>(HistoryStore::maximumRecords), historyURL);
    holdBatch();
    live->forgetFolder();
    live->clearHistory();
    live->rescan();
    selectAll();
    EXPECT_TRUE(live->snapshot() && live->selected().empty());

    live->cancel();
    settle();
    EXPECT_EQ(message(),
              "Operació aturada o parcial. Consulta l’historial i torna a analitzar abans de continuar.");
    EXPECT_EQ(entryCount(root), 2);
    ASSERT_EQ(live->history().size(), HistoryStore::maximumRecords);
    EXPECT_EQ(live->history()[0].name, "a");
}

TEST_F(LiveSessionTest, RecordsWhatHasMovedWhenItEndsDuringABatch) {
    holdBatch();
    // Destroying the session stops the batch but lets the held move finish and be recorded, hence
    // two files left and one record.
    live.reset();
    EXPECT_EQ(entryCount(root), 2);
    EXPECT_EQ(HistoryStore::read(historyURL).size(), 1);
}

TEST_F(LiveSessionTest, RecordsWhatHasMovedHoweverTheProgramIsEnded) {
    // _Exit runs no destructors and no exit handlers, so the batch has to be ended while the
    // warning is being logged. The last ending does the same from another thread.
    const auto loseWayland = [] {
        qWarning("The Wayland connection broke. Did the Wayland compositor die?");
        std::_Exit(1);
    };
    const std::pair<std::function<void()>, int> endings[] = {
        {[] { std::raise(SIGTERM); }, 0},
        {[] { std::raise(SIGINT); }, 0},
        {[] { std::raise(SIGHUP); }, 0},
        {[] { std::exit(1); }, 1},
        {loseWayland, 1},
        {[&] { std::thread(loseWayland).detach(); }, 1},
    };
    const auto runUntil = [this](const std::function<void()>& end) {
        // SIGHUP can be inherited as ignored, for instance under nohup, and the test needs to
        // start from the default.
        std::signal(SIGHUP, SIG_DFL);
        // The callback looks up live when it is called, so it reaches the session that holdBatch
        // builds afterwards.
        const Termination termination([this] { live->endBatch(); });
        holdBatch();
        QTimer::singleShot(0, end);
        QCoreApplication::exec();
    };
    for (const auto& [end, status] : endings) {
        // EXPECT_EXIT runs its statement in a child process, which shares the files but not the
        // memory. The child's batch takes a away, so each round puts it back and starts without a
        // history.
        home.file(root / "a");
        fs::remove(historyURL);
        EXPECT_EXIT(runUntil(end), testing::ExitedWithCode(status), "");
        EXPECT_EQ(entryCount(root), 2);
        EXPECT_EQ(HistoryStore::read(historyURL).size(), 1);
    }
}

TEST_F(LiveSessionTest, KeepsTheRecordOfEachMoveThatEndedBeforeACrash) {
    for (const char* name : {"d", "e", "f", "g", "h"})
        home.file(root / name);
    const std::vector<OperationResult> earlier(HistoryStore::maximumRecords);
    HistoryStore::write(earlier, historyURL);
    const auto crashInTheSixthMove = [this] {
        // SIGKILL cannot be caught, so whatever the history shows was already written before the
        // process died. Of the eight files a to h, five are moved and the sixth is held.
        holdBatch(6);
        ::kill(::getpid(), SIGKILL);
    };
    EXPECT_EXIT(crashInTheSixthMove(), testing::KilledBySignal(SIGKILL), "");

    EXPECT_EQ(entryCount(home / ".local/share/Trash/files"), 5);
    const auto history = HistoryStore::read(historyURL);
    ASSERT_EQ(history.size(), HistoryStore::maximumRecords);
    for (int index = 0; index < 5; ++index) {
        EXPECT_EQ(history[index].name, QString(QChar('a' + index)));
        EXPECT_TRUE(history[index].moved);
    }
    EXPECT_EQ(history[5].id, earlier[0].id);
}

TEST_F(LiveSessionTest, ACancelledScanLeavesNoSnapshotAndDoesNotAffectTheNext) {
    const auto heldScan = [this](const Path& folder, auto kind, const auto& owner, auto limit,
                                 const auto& excluded, const std::stop_token& stop, const Path& own) {
        // Cancelling releases the gate, after which the scan runs with a stopped token. Once the
        // gate is opened, the next scan passes straight through.
        gate.pass(stop);
        return RealAnalyzer::scan(folder, kind, owner, limit, excluded, stop, own);
    };
    live.emplace(historyURL, LiveSession::Dependencies{.home = home.path(), .scan = heldScan});
    live->analyze(root, AnalysisKind::folder, {}, {});
    ASSERT_TRUE(gate.waitUntilReached());
    live->cancel();
    settle();
    EXPECT_EQ(message(), "Anàlisi cancel·lada. No s’ha modificat cap element.");
    EXPECT_FALSE(live->snapshot());

    gate.open();
    scan(root);
    EXPECT_FALSE(live->message());
    EXPECT_TRUE(live->snapshot());
}

TEST_F(LiveSessionTest, WorkThatCannotStartIsAFailure) {
    const OrdinaryUser user(home.path());
    scan(root);
    const ThreadShortage shortage(home.path());
    confirmAll();
    settle();
    EXPECT_EQ(message(), MaintenanceError(MaintenanceError::trashFailed).errorDescription());
    EXPECT_EQ(entryCount(root), 3);
    scan(root);
    EXPECT_EQ(message(), MaintenanceError(MaintenanceError::unavailable).errorDescription());
}

TEST_F(LiveSessionTest, CanEndDuringAScan) {
    live->analyze(root, AnalysisKind::folder, {}, {});
    live.reset();
    BackgroundTask::waitForAll();
    EXPECT_FALSE(fs::exists(historyURL));
}

TEST_F(LiveSessionTest, SetsAsideOnlyAHistoryThatItNeverRead) {
    // Written after SetUp built the session, which therefore never read these two records. The
    // batch saves its own three and the others end up in a second file.
    const std::vector<OperationResult> unread(2);
    HistoryStore::write(unread, historyURL);
    scan(root);
    confirmAll();
    settle();
    EXPECT_EQ(HistoryStore::read(historyURL).size(), 3);

    live->clearHistory();
    fs::remove(historyURL);
    ASSERT_EQ(entryCount(historyURL.parent_path()), 1);
    EXPECT_EQ(HistoryStore::read(*fs::directory_iterator(historyURL.parent_path())).at(1).id, unread[1].id);
}

TEST_F(LiveSessionTest, SaysSoWhenTheHistoryCannotBeSaved) {
    // A plain file now stands where the history's folder belongs, so no save can succeed until it
    // is removed.
    home.file("state");
    scan(root);
    confirmAll();
    settle();
    EXPECT_EQ(
        message(),
        "Operació feta, però no s’ha pogut desar l’historial. Revisa la Paperera abans de tancar nelm.");
    live->clearHistory();
    EXPECT_EQ(message(), "No s’ha pogut desar l’historial.");
    EXPECT_EQ(live->history().size(), 3);

    fs::remove(home / "state");
    live->clearHistory();
    EXPECT_TRUE(live->history().empty());
}

} // namespace
} // namespace nelm
