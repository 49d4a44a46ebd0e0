/*
 * Times a full batch against a history that is already at its limit. The history and the folder
 * are written first, a LiveSession is then taken through analysis, selection and review, and the
 * clock starts only at the confirmation.
 */
#include "Services/HistoryStore.h"
#include "ViewModels/LiveSession.h"
#include "support/Figure.h"
#include "support/ThrowawayHome.h"
#include "support/Waiting.h"

namespace nelm {
namespace {

// The largest batch that a review allows, on top of a full history: from the confirmation to its outcome.
const Figure batch("batch_ms", [] {
    const ThrowawayHome home;
    const Path historyURL = home / "state/history.json";
    HistoryStore::write(std::vector<OperationResult>(HistoryStore::maximumRecords), historyURL);
    for (std::size_t number = 0; number < RealTrash::maximumBatchItems; ++number)
        home.file("Documents/Informe " + std::to_string(number) + ".pdf", std::string(10'000, 'x'));

    LiveSession live(historyURL, {.home = home.path()});
    live.analyze(home / "Documents", AnalysisKind::folder, {}, {});
    ensure(waitUntil([&] { return live.snapshot(); }), "the folder to be scanned");
    for (const RealItem& item : live.snapshot()->items)
        live.toggle(item);
    // Every listed item has been toggled by now, so the review has to hold exactly
    // maximumBatchItems of them. A smaller one would give a flattering time.
    live.prepareReview();
    ensure(live.review() && live.review()->items.size() == RealTrash::maximumBatchItems, "a full review");

    const Seconds elapsed = timeOf([&] {
        // The clock runs until the session is no longer busy, so the moves are counted along with
        // the call itself.
        live.confirm(live.review()->id);
        ensure(waitUntil([&] { return !live.isBusy(); }), "the batch to end");
    });
    ensure(std::ranges::count_if(HistoryStore::read(historyURL), &OperationResult::moved) ==
               RealTrash::maximumBatchItems,
           "every item to be moved and recorded");
    // From seconds to milliseconds: 0.25 becomes 250.
    return elapsed.count() * 1'000;
});

} // namespace
} // namespace nelm
