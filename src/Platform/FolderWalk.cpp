#include "Platform/FolderWalk.h"

#include "Platform/Files.h"
#include "Platform/Parallel.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <condition_variable>
#include <exception>
#include <future>
#include <mutex>
#include <queue>
#include <system_error>
#include <thread>

#include <dirent.h>
#include <sys/resource.h>

namespace nelm {
namespace {

// Every level holds a descriptor, and a hostile tree must not use up those of the process.
constexpr std::size_t maximumOpenFolders = 128;
// What is listed ahead waits in memory until the walk comes to it, and a folder with folders inside stays
// open. A walk that goes down a chain of small folders only gains if whole branches beside it are ready.
constexpr std::size_t maximumFoldersAhead = 1'024;
constexpr std::size_t maximumEntriesAhead = 8'192;
constexpr std::size_t maximumOpenAhead = 96;
// A walk that keeps coming to folders still being listed waits on the disk, as on a cold cache: each time it
// has come to so many, another lister starts, up to twice the threads, since a lister that waits on the disk
// takes hardly any processor time.
constexpr std::size_t caughtUpPerLister = 16;
// A larger folder is read on in pieces as the walk goes through it, so that its size costs no memory.
constexpr std::size_t maximumEntriesRead = 4'096;
// The statuses of a piece are read in shares that any thread may take: on a cold cache each status may wait
// for the disk, and only threads side by side hide that. When the cache is warm, starting a thread costs
// about as much as a hundred statuses, so the walk starts one for so many entries of a folder that it reads
// itself.
constexpr std::size_t entriesPerShare = 16;
constexpr std::size_t entriesPerThread = 128;
// A desktop starts a program with 1,024 descriptors, and the rest of the process needs them too. A folder
// listed ahead holds one, so all of them together hold at most an eighth of the limit.
std::size_t openAheadWithinLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return maximumOpenAhead;
    return std::min<std::size_t>(maximumOpenAhead, limit.rlim_cur / 8);
}

bool lacksDescriptors() {
    return errno == EMFILE || errno == ENFILE;
}

} // namespace

// One folder's entries, read in one go: on another thread when it was listed ahead.
struct FolderWalk::Listing : std::enable_shared_from_this<Listing> {
    enum class State { waiting, listing, listed };

    // The statuses of a piece, in shares that any thread may take. Whoever ends the last one goes on to find
    // the folders inside.
    struct Shares {
        std::size_t count = 0;
        std::atomic<std::size_t> next = 0;
        std::atomic<std::size_t> left = 0;
    };

    struct Record {
        std::size_t nameStart;
        std::size_t nameSize;
        std::optional<FileStatus> status;
        std::shared_ptr<Listing> ahead; // the folder it names, when it is listed ahead
    };

    // Where the folder is, and which object it must be.
    std::shared_ptr<const Descriptor> parent;
    std::string name;
    FileStatus expected;
    std::string path;
    std::size_t level = 1; // that of its entries
    // In the order of the walk: the place of each folder on the way from the root.
    std::vector<std::uint32_t> position;

    State state = State::waiting;
    bool dropped = false;
    bool counted = false;
    bool keptOpen = false;

    bool opened = false; // the expected folder, and readable
    bool readToEnd = true;
    bool lackedDescriptors = false;           // then nothing else was done, and the walk may try once more
    std::shared_ptr<const Descriptor> handle; // both reaches what lies inside and reads its entries
    bool more = false;                        // entries are left to read, from where the handle stands
    std::string rest;                         // what a read brought beyond the last piece, taken first
    std::string names;
    std::vector<Record> records;
    std::vector<std::string> everyName; // hidden ones too, until the walk asks whether to enter
    std::size_t first = 0;              // the place in the folder of the first record
    std::size_t cursor = 0;

    // Those of the piece that a lister reads, never taken again once ended: a lister that came to help may
    // still hold the folder when the walk reads it on, in shares of its own.
    Shares shares;
    bool offered = false; // under the lock: its lister shares it out, and the walk that waits for it may help

    std::string_view nameOf(const Record& record) const {
        return {names.data() + record.nameStart, record.nameSize};
    }
};

// What every listing of one walk shares, and the threads that list ahead of it.
struct FolderWalk::Ahead {
    Hidden hidden;
    FileStatuses statuses;
    FileStatus root;
    std::thread::id walker = std::this_thread::get_id();
    WillEnter willEnter;
    Admit admit;

    std::mutex mutex;
    std::condition_variable work;   // for the listers
    std::condition_variable listed; // for the walk, which waits only for a folder that a lister is reading
    std::size_t idle = 0;
    std::size_t caughtUp = 0; // the folders that the walk came to while a lister was reading them
    struct Later {
        bool operator()(const std::shared_ptr<Listing>& a, const std::shared_ptr<Listing>& b) const {
            return a->position > b->position;
        }
    };
    std::priority_queue<std::shared_ptr<Listing>, std::vector<std::shared_ptr<Listing>>, Later> waiting;
    // Being read by a lister, with shares that others may take.
    std::vector<std::shared_ptr<Listing>> sharedOut;
    std::size_t foldersAhead = 0;
    std::size_t entriesAhead = 0;
    std::size_t openAhead = 0;
    std::size_t openAllowed = maximumOpenAhead;
    bool full = false;
    bool stopping = false;
    bool alone = false; // the walk lists the rest by itself; read and written on its thread only
    // What a lister met, for the walk to throw as if it had met it itself.
    std::exception_ptr failure;
    std::atomic<bool> failed = false;
    std::vector<std::future<void>> listers;

    Ahead() = default;
    Ahead(const Ahead&) = delete;
    ~Ahead() {
        if (!listers.empty())
            stop();
    }

    void start() {
        openAllowed = openAheadWithinLimit();
        // Half the threads list ahead, and the rest are left to share out a large folder that the walk reads
        // itself. Listers on every thread leave the walk short of folders listed by one that the system has
        // set aside, and a first scan is then slower by a quarter.
        for (std::size_t count = 0; count < Parallel::threadCount() / 2 && openAllowed > 0; ++count)
            listers.push_back(Parallel::start([this] { listAhead(); }));
        // A lister that got no thread would only run at the end, when there is nothing left to do.
        const bool started = std::ranges::any_of(listers, [](const std::future<void>& lister) {
            return lister.wait_for(std::chrono::seconds(0)) != std::future_status::deferred;
        });
        if (!started)
            willEnter = nullptr;
    }

    void stop() {
        {
            const std::lock_guard lock(mutex);
            stopping = true;
        }
        work.notify_all();
        // A lister keeps what it meets for the walk, so waiting is all there is to do.
        for (auto& lister : listers)
            lister.wait();
        listers.clear();
        waiting = {};
        sharedOut.clear();
    }

    void throwIfFailed() const {
        if (failed.load(std::memory_order_acquire))
            std::rethrow_exception(failure);
    }

    // Once full, the listers wait until a quarter has been taken, so that the walk wakes them once for many
    // folders and not for each one.
    bool hasRoom() {
        const auto above = [&](std::size_t share) {
            return foldersAhead * 4 >= maximumFoldersAhead * share ||
                   entriesAhead * 4 >= maximumEntriesAhead * share || openAhead * 4 >= openAllowed * share;
        };
        full = above(full ? 3 : 4);
        return !full;
    }

    void listAhead() {
        std::unique_lock lock(mutex);
        std::shared_ptr<Listing> folder;
        try {
            std::string name = roomForAnyName();
            while (true) {
                ++idle;
                std::shared_ptr<Listing> helped;
                work.wait(lock, [&] {
                    helped = toHelp();
                    return stopping || helped || (!waiting.empty() && (waiting.top()->dropped || hasRoom()));
                });
                --idle;
                if (stopping)
                    return;
                const bool helping = helped != nullptr;
                folder = helping ? std::move(helped) : claim();
                if (!folder)
                    continue;
                lock.unlock();
                // Whoever ends the last share of a folder's statuses finishes it.
                if (helping ? !helpWith(*folder, name) : !list(*folder))
                    folder = nullptr;
                lock.lock();
                if (folder)
                    finish(*std::exchange(folder, nullptr));
            }
        } catch (...) {
            if (!lock.owns_lock())
                lock.lock();
            // The scan ends: no lister takes another folder, and the walk throws at its next step. A lister
            // throws only where no other thread reads its folder, which it lets go of, waking a walk that
            // waits.
            if (folder) {
                folder->dropped = true;
                finish(*folder);
            }
            failure = std::current_exception();
            failed.store(true, std::memory_order_release);
            stopping = true;
            work.notify_all();
            listed.notify_all();
        }
    }

    // Under the lock: the first folder that a lister is sharing out, for a lister to help with when it comes
    // before the next folder to be listed, or nothing may be listed. The walk comes to it first, and a lister
    // that went on instead would list folders far ahead, holding room that those nearer the walk will need.
    std::shared_ptr<Listing> toHelp() {
        std::erase_if(sharedOut,
                      [](const auto& folder) { return folder->shares.next >= folder->shares.count; });
        if (sharedOut.empty())
            return nullptr;
        const auto first = std::ranges::min_element(
            sharedOut, [](const auto& a, const auto& b) { return a->position < b->position; });
        const bool listing = !waiting.empty() && !waiting.top()->dropped && hasRoom();
        return listing && waiting.top()->position < (*first)->position ? nullptr : *first;
    }

    // Under the lock: the first folder that waits, taken to be listed, unless it is no longer to be.
    std::shared_ptr<Listing> claim() {
        auto folder = waiting.top();
        waiting.pop();
        if (folder->dropped || folder->state != Listing::State::waiting)
            return nullptr;
        folder->state = Listing::State::listing;
        folder->counted = true;
        ++foldersAhead;
        ++openAhead;
        return folder;
    }

    // The walk takes a folder listed ahead, so that each folder is listed once. One that a lister is reading
    // is waited for, and the walk helps with its statuses, so that the wait takes no longer than listing it
    // here would; one that no lister has begun is let go, and the walk lists it itself.
    bool take(Listing& folder) {
        if (!willEnter || alone)
            return false;
        std::unique_lock lock(mutex);
        throwIfFailed();
        if (folder.state == Listing::State::waiting) {
            release(folder);
            return false;
        }
        if (folder.state == Listing::State::listing && ++caughtUp % caughtUpPerLister == 0 &&
            listers.size() < 2 * Parallel::threadCount())
            listers.push_back(Parallel::start([this] { listAhead(); }));
        while (folder.state != Listing::State::listed && !failed.load()) {
            if (std::exchange(folder.offered, false))
                help(folder, lock);
            else
                listed.wait(lock);
        }
        if (failed.load()) {
            release(folder);
            throwIfFailed();
        }
        uncount(folder);
        wake();
        return true;
    }

    // Under the lock, which it lets go of meanwhile: reads the shares left of a folder that a lister is
    // reading, and finishes the folder if the walk ends the last one.
    void help(Listing& folder, std::unique_lock<std::mutex>& lock) {
        bool ended = false;
        lock.unlock();
        try {
            std::string name = roomForAnyName();
            ended = helpWith(folder, name);
        } catch (...) {
            lock.lock();
            // Whoever ends it lets go of it.
            folder.dropped = true;
            if (ended)
                finish(folder);
            throw;
        }
        lock.lock();
        if (ended)
            finish(folder);
    }

    // The walk lacks descriptors: it lets go of every folder listed ahead of it, those inside the folder it
    // is entering too, and lists the rest of the tree by itself. A lister closes the folder it is on once it
    // is through it; nothing waits for that.
    void letGo(const std::vector<std::shared_ptr<Listing>>& open, Listing& entering) {
        if (!willEnter)
            return;
        const std::lock_guard lock(mutex);
        alone = true;
        stopping = true;
        const auto letGoOf = [&](Listing& folder, std::size_t from) {
            for (std::size_t index = from; index < folder.records.size(); ++index)
                if (auto& ahead = folder.records[index].ahead)
                    release(*std::exchange(ahead, nullptr));
        };
        for (const auto& level : open)
            letGoOf(*level, level->cursor);
        letGoOf(entering, 0);
        waiting = {};
        sharedOut.clear();
        work.notify_all();
    }

    // The walk has come to the end of it.
    static void close(Listing& folder) {
        folder.records = {};
        folder.names = {};
        folder.more = false;
        folder.rest = {};
        folder.handle = nullptr;
    }

    // The walk has passed it by.
    void drop(Listing& folder) {
        if (!willEnter || alone)
            return;
        const std::lock_guard lock(mutex);
        release(folder);
        wake();
    }

    // Under the lock.
    void wake() {
        if (idle == 0 || waiting.empty() || !hasRoom())
            return;
        for (std::size_t woken = 0; woken < std::min(idle, waiting.size()); ++woken)
            work.notify_one();
    }

    // Under the lock.
    void finish(Listing& folder) {
        folder.state = Listing::State::listed;
        listed.notify_all();
        if (folder.counted) {
            entriesAhead += folder.records.size();
            folder.keptOpen = folder.handle != nullptr;
            openAhead -= folder.keptOpen ? 0 : 1;
        }
        if (folder.dropped) {
            release(folder);
        } else {
            for (const Listing::Record& record : folder.records)
                if (record.ahead)
                    waiting.push(record.ahead);
            wake();
        }
    }

    void release(Listing& folder) {
        folder.dropped = true;
        // One that waits in the queue keeps the folder above it open until a lister takes it.
        if (folder.state == Listing::State::waiting)
            folder.parent = nullptr;
        if (folder.state != Listing::State::listed)
            return;
        uncount(folder);
        for (Listing::Record& record : folder.records)
            if (record.ahead)
                release(*record.ahead);
        close(folder);
    }

    void uncount(Listing& folder) {
        if (!std::exchange(folder.counted, false))
            return;
        --foldersAhead;
        entriesAhead -= folder.records.size();
        openAhead -= folder.keptOpen ? 1 : 0;
    }

    // Without the lock: only one thread lists a folder, and nobody reads it until it is listed, but for the
    // threads that help with its statuses. False as for `readStatuses`.
    bool list(Listing& folder) {
        folder.lackedDescriptors = false;
        Descriptor handle = Files::openToRead(*folder.parent, folder.name);
        if (!handle && lacksDescriptors()) {
            folder.lackedDescriptors = true;
            return true;
        }
        folder.parent = nullptr;
        // The name may have passed to another folder since its status was read. Asked through the folder,
        // so that one whose entries may be listed but not reached counts as one that can't be read.
        const auto opened = Files::status(handle, ".");
        if (!opened || opened->device != folder.expected.device || opened->inode != folder.expected.inode)
            return true;
        return read(folder, handle);
    }

    // Takes the handle, opened to read the folder. False as for `readStatuses`.
    bool read(Listing& folder, Descriptor& handle) {
        folder.opened = true;
        folder.more = true;
        folder.handle = std::make_shared<const Descriptor>(std::move(handle));
        readNames(folder, admit != nullptr);
        // The names of a folder read in pieces are read apart when the walk comes to it.
        if (folder.more)
            folder.everyName = {};
        return readStatuses(folder);
    }

    // Reads the names of the next piece of the folder in place of the last, keeping every name it meets if
    // `naming`.
    void readNames(Listing& folder, bool naming) const {
        folder.first += folder.records.size();
        folder.cursor = 0;
        folder.records.clear();
        folder.names.clear();
        // The folder is read on from where it stands, never from a place taken before: where entries are
        // placed by counting them, a place names another entry once files have gone or come beside the walk.
        alignas(dirent64) char buffer[32 * 1'024];
        std::size_t size = folder.rest.copy(buffer, sizeof buffer);
        std::size_t at = 0;
        folder.rest = {};
        // Hidden names count too, so that a piece is small whatever the folder holds.
        for (std::size_t read = 0; read < maximumEntriesRead;) {
            if (at == size) {
                const ssize_t got = ::getdents64(folder.handle->get(), buffer, sizeof buffer);
                if (got <= 0) {
                    folder.readToEnd = got == 0;
                    folder.more = false;
                    break;
                }
                size = static_cast<std::size_t>(got);
                at = 0;
            }
            const auto* found = reinterpret_cast<const dirent64*>(buffer + at);
            at += found->d_reclen;
            const std::string_view name = found->d_name;
            if (name == "." || name == "..")
                continue;
            ++read;
            if (naming)
                folder.everyName.emplace_back(name);
            if (hidden == Hidden::skip && Files::isHidden(name))
                continue;
            folder.records.push_back({.nameStart = folder.names.size(), .nameSize = name.size()});
            folder.names += name;
        }
        folder.rest.assign(buffer + at, size - at);
    }

    // The walk shares out the statuses of a folder that it reads itself, which holds it up for as long as
    // they take. A lister reads its own beside the other listers, and so starts no thread for each folder,
    // but shares one of several shares out to the listers that have nothing else to do, and to the walk once
    // it waits for that folder. False when another thread ended the last share, and so finishes the folder.
    bool readStatuses(Listing& folder) {
        const std::size_t count = (folder.records.size() + entriesPerShare - 1) / entriesPerShare;
        if (std::this_thread::get_id() == walker) {
            Listing::Shares own{.count = count, .left = count};
            Parallel::forEach((folder.records.size() + entriesPerThread - 1) / entriesPerThread,
                              [&](std::size_t) {
                                  std::string name = roomForAnyName();
                                  readShares(folder, own, name);
                              });
        } else {
            folder.shares.count = count;
            folder.shares.left = count;
            std::string name = roomForAnyName();
            if (count > 1) {
                {
                    const std::lock_guard lock(mutex);
                    sharedOut.push_back(folder.shared_from_this());
                    folder.offered = true;
                    for (std::size_t woken = 0; woken < std::min(idle, count - 1); ++woken)
                        work.notify_one();
                }
                listed.notify_all();
            }
            if (!readShares(folder, folder.shares, name) && count > 0)
                return false;
        }
        findInside(folder);
        return true;
    }

    // Reads shares of a folder that a lister shares out. True on the thread that ended the last, which has
    // then found the folders inside.
    bool helpWith(Listing& folder, std::string& name) const {
        if (!readShares(folder, folder.shares, name))
            return false;
        findInside(folder);
        return true;
    }

    // A share taken must end, or nobody would finish its folder: nothing throws once one is taken, so a name
    // is read into a string made large enough before.
    static std::string roomForAnyName() {
        std::string name;
        name.reserve(NAME_MAX + 1);
        return name;
    }

    // Reads the statuses of the shares that no thread has taken yet. True on the thread that ends the last.
    bool readShares(Listing& folder, Listing::Shares& shares, std::string& name) const {
        bool ended = false;
        for (std::size_t share = shares.next++; share < shares.count; share = shares.next++) {
            const std::size_t end = std::min((share + 1) * entriesPerShare, folder.records.size());
            for (std::size_t index = share * entriesPerShare; index < end; ++index) {
                Listing::Record& record = folder.records[index];
                // What lies too deep for a path could be listed here, but never checked or moved later.
                if (folder.path.size() + 1 + record.nameSize < PATH_MAX)
                    record.status = statusOf(*folder.handle, name.assign(folder.nameOf(record)));
            }
            ended = shares.left.fetch_sub(1, std::memory_order_acq_rel) == 1;
        }
        return ended;
    }

    // Once every status of the piece is read: the folders inside that a lister may list.
    void findInside(Listing& folder) const {
        bool holdsFolders = false;
        Entry entry{.level = folder.level};
        for (std::size_t index = 0; index < folder.records.size(); ++index) {
            Listing::Record& record = folder.records[index];
            if (!record.status || !record.status->isDirectory())
                continue;
            holdsFolders = true;
            if (willEnter && isOnRootVolume(*record.status) && folder.level < maximumOpenFolders) {
                entry.name = folder.nameOf(record);
                entry.path.assign(folder.path).append("/").append(entry.name);
                entry.status = record.status;
                if (willEnter(entry))
                    record.ahead = inside(folder, folder.first + index, entry);
            }
        }
        // Kept only to open a folder inside, to read on, or to ask whether the walk may enter it.
        if (!holdsFolders && !folder.more && !admit)
            folder.handle = nullptr;
    }

    // On the walk's own thread, which has come to the end of what was read.
    void readOnInWalk(Listing& folder) {
        readNames(folder, false);
        readStatuses(folder);
        offer(folder);
    }

    // On the walk's own thread.
    void listInWalk(Listing& folder) {
        list(folder);
        offer(folder);
    }

    // The folders inside one that the walk has read itself, to be listed ahead.
    void offer(const Listing& folder) {
        if (!willEnter || alone)
            return;
        const std::lock_guard lock(mutex);
        for (const Listing::Record& record : folder.records)
            if (record.ahead)
                waiting.push(record.ahead);
        wake();
    }

    std::optional<FileStatus> statusOf(const Descriptor& folder, const std::string& name) const {
        // What lies on another volume is never asked of its server.
        auto known = Files::knownStatus(folder, name);
        if (statuses == FileStatuses::read && known && isOnRootVolume(*known))
            return Files::status(folder, name);
        return known;
    }

    bool isOnRootVolume(const FileStatus& status) const { return status.isOnVolumeOf(root); }

    static std::shared_ptr<Listing> inside(const Listing& folder, std::size_t index, const Entry& entry) {
        auto inner = std::make_shared<Listing>();
        inner->parent = folder.handle;
        inner->name = entry.name;
        inner->expected = *entry.status;
        inner->path = entry.path;
        inner->level = folder.level + 1;
        inner->position = folder.position;
        inner->position.push_back(static_cast<std::uint32_t>(index));
        return inner;
    }
};

FolderWalk::FolderWalk(const Path& root, Hidden hidden, OnFailure onFailure, FileStatuses statuses,
                       WillEnter listAhead, Admit admit)
    : ahead_(std::make_unique<Ahead>()), onFailure_(std::move(onFailure)) {
    // Nothing is held ahead yet, so a root that lacks descriptors is as unreadable as any other.
    Descriptor handle = Files::openToRead(Files::openFolder(root), ".");
    const auto status = Files::status(handle);
    if (!status)
        return;
    ahead_->hidden = hidden;
    ahead_->statuses = statuses;
    ahead_->root = *status;
    ahead_->willEnter = std::move(listAhead);
    ahead_->admit = std::move(admit);
    if (ahead_->willEnter)
        ahead_->start();
    auto top = std::make_shared<Listing>();
    top->path = root;
    ahead_->read(*top, handle);
    if (!top->opened)
        return;
    top->everyName = {}; // the root is not asked
    open_.push_back(std::move(top));
    if (ahead_->willEnter) {
        const std::lock_guard lock(ahead_->mutex);
        ahead_->finish(*open_.back());
    }
}

FolderWalk::~FolderWalk() = default;

const FolderWalk::Entry* FolderWalk::next() {
    ahead_->throwIfFailed();
    pass();
    while (!open_.empty()) {
        Listing& folder = *open_.back();
        if (folder.cursor == folder.records.size() && folder.more) {
            ahead_->readOnInWalk(folder);
            continue;
        }
        if (folder.cursor == folder.records.size()) {
            if (!folder.readToEnd)
                onFailure_(Path(folder.path).filename());
            // A lister may still hold it, to find that it has nothing left to do.
            Ahead::close(folder);
            open_.pop_back();
            continue;
        }
        Listing::Record& record = folder.records[folder.cursor++];
        entry_.name = folder.nameOf(record);
        entry_.path.assign(folder.path).append("/").append(entry_.name);
        entry_.level = folder.level;
        entry_.status = record.status;
        returned_ = std::move(record.ahead);
        return &entry_;
    }
    // What a lister met before the end is thrown all the same.
    if (!ahead_->listers.empty())
        ahead_->stop();
    ahead_->throwIfFailed();
    return nullptr;
}

void FolderWalk::enter() {
    const Listing& folder = *open_.back();
    std::shared_ptr<Listing> inner = std::exchange(returned_, nullptr);
    const bool reachable = entry_.status && entry_.status->isDirectory() &&
                           ahead_->isOnRootVolume(*entry_.status) && open_.size() < maximumOpenFolders;
    if (reachable) {
        if (!inner || !ahead_->take(*inner)) {
            inner = Ahead::inside(folder, folder.first + folder.cursor - 1, entry_);
            ahead_->listInWalk(*inner);
        }
        // Tried once more, at once, with whatever was held ahead let go.
        if (inner->lackedDescriptors) {
            ahead_->letGo(open_, *inner);
            ahead_->listInWalk(*inner);
        }
    } else if (inner) {
        ahead_->drop(*inner);
    }
    if (!reachable || !inner->opened) {
        onFailure_(entry_.name);
        return;
    }
    if (ahead_->admit) {
        std::vector<std::string> names = std::exchange(inner->everyName, {});
        // A folder read in pieces is listed once more for its names alone: few are that large.
        if (inner->more) {
            auto listing = Files::list(*inner->handle);
            if (!listing && lacksDescriptors()) {
                ahead_->letGo(open_, *inner);
                listing = Files::list(*inner->handle);
            }
            if (!listing || !listing->complete) {
                ahead_->drop(*inner);
                onFailure_(entry_.name);
                return;
            }
            names = std::move(listing->names);
        }
        if (!ahead_->admit(inner->path, *inner->handle, names)) {
            ahead_->drop(*inner);
            return;
        }
    }
    open_.push_back(std::move(inner));
}

void FolderWalk::pass() {
    if (returned_)
        ahead_->drop(*std::exchange(returned_, nullptr));
}

} // namespace nelm
