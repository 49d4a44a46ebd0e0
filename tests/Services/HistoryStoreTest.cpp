/*
 * Checks the JSON file in which HistoryStore keeps past operations: its exact form, its limits,
 * and what becomes of it when it is unreadable, changed by another writer or cut off by a kill.
 * Reading takes the whole file or nothing. Writing replaces the file, and content that the writer
 * didn't know or couldn't read is kept beside it.
 */
#include "Services/HistoryStore.h"

#include "support/TemporaryFolder.h"

#include <QStringList>

#include <gmock/gmock.h>

#include <csignal>

#include <sys/resource.h>

namespace nelm {
namespace {

using Records = std::vector<OperationResult>;
using std::filesystem::perms;
using testing::HasSubstr;

// A valid record without the optional trashURL. The tests make faulty ones by replacing pieces of
// this text. Its id is in small letters, which reading accepts although writing uses capitals.
const QString soundRecord =
    R"({"moved":true,"id":"0a1b2c3d-0000-4000-8000-00000000000f","date":1.5,"name":"a","detail":"b"})";

class HistoryStoreTest : public testing::Test {
protected:
    // Puts the text where `file` points, so a later write to `file` meets exactly this content.
    Records read(const QString& text) const {
        return HistoryStore::read(folder.file("nelm/history.json", text.toStdString()));
    }

    // Shows both what was set aside and any temporary file that a write left behind.
    std::vector<std::string> contentsBesideTheFile() const {
        std::vector<std::string> contents;
        for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
            if (entry.path() != file)
                contents.push_back(contentOf(entry.path()));
        return contents;
    }

    TemporaryFolder folder;
    Path file = folder / "nelm/history.json";
};

TEST_F(HistoryStoreTest, WritesTheAgreedFormForItsOwnerOnly) {
    // 978'307'201.5 is written as 1.5, so the dates in the file count from a point 978,307,200
    // seconds after the origin of Date.
    HistoryStore::write({{.id = QUuid("0a1b2c3d-0000-4000-8000-00000000000f"),
                          .date = Date(Seconds(978'307'201.5)),
                          .name = "l’àvia",
                          .moved = true,
                          .detail = "a/b",
                          .trashURL = "/t/a b"}},
                        file);
    // The keys are in alphabetical order, slashes are escaped, the id is in capitals without
    // braces, and the path becomes a percent-encoded file URL.
    EXPECT_EQ(contentOf(file), R"([{"date":1.5,"detail":"a\/b","id":"0A1B2C3D-0000-4000-8000-00000000000F",)"
                               R"("moved":true,"name":"l’àvia","trashURL":"file:\/\/\/t\/a%20b"}])");
    EXPECT_EQ(status(file).permissions(), perms(0600));
    EXPECT_EQ(status(file.parent_path()).permissions(), perms(0700));

    HistoryStore::write({}, file);
    EXPECT_EQ(contentOf(file), "[]");
    EXPECT_THAT(contentsBesideTheFile(), testing::IsEmpty());
    // `file` is a regular file, so no folder can be made below it and the write must report that.
    EXPECT_THROW(HistoryStore::write({}, file / "below/history.json"), std::system_error);
}

TEST_F(HistoryStoreTest, KeepsTheFirstRecordsExactlyWhateverTheirNames) {
    Records records(HistoryStore::maximumRecords + 1);
    records[0].name = "\"a\"\n\\/";
    // Bytes that aren't UTF-8 must survive, and the literal `%41` must not come back as `A`, which
    // takes encoding the percent sign itself.
    records[0].trashURL = "/t/\xFF\xC3 à%41\n\"#?[\\";
    HistoryStore::write(records, file);
    // Looks for the id in the form the file uses; in any other form it would be missing even if
    // the record had been written.
    EXPECT_THAT(
        contentOf(file),
        testing::Not(HasSubstr(records.back().id.toString(QUuid::WithoutBraces).toUpper().toStdString())));
    records.pop_back();
    EXPECT_EQ(HistoryStore::read(file), records);

    EXPECT_EQ(read('[' + QStringList(600, soundRecord).join(',') + ']').size(), HistoryStore::maximumRecords);
}

TEST_F(HistoryStoreTest, ReadsTheWholeFileOrNothing) {
    EXPECT_TRUE(HistoryStore::read(file).empty());
    // Each edit is made to the second of two records, so a count of 0 shows that one bad record
    // voids the good one too. Unknown keys and a null trashURL are let through; a wrong type, a
    // missing key or a malformed id is not.
    const std::tuple<const char*, const char*, std::size_t> edits[] = {
        {"}", R"(,"other":[1]})", 2},
        {"}", R"(,"trashURL":null})", 2},
        {"}", R"(,"trashURL":7})", 0},
        {"}", R"(,"trashURL":""})", 0},
        {"}", "},3", 0},
        {"true", "1", 0},
        {"1.5", R"("1.5")", 0},
        {"0a1b", "zzzz", 0},
        {"000f", "000f0", 0},
        {"name", "title", 0},
        {R"("b")", "null", 0},
    };
    for (const auto& [before, after, count] : edits)
        EXPECT_EQ(read('[' + soundRecord + ',' + QString(soundRecord).replace(before, after) + ']').size(),
                  count)
            << after;

    const QString sound = '[' + soundRecord + ']';
    // The padding is spaces, which JSON ignores, so only the length decides: 1,999,999 bytes are
    // read and 2,000,000 are not.
    EXPECT_EQ(read(sound.leftJustified(1'999'999)).size(), 1);
    EXPECT_EQ(read(sound.leftJustified(2'000'000)).size(), 0);
}

TEST_F(HistoryStoreTest, SetsAsideWhatItCouldNotRead) {
    // The first lacks its closing bracket; the second is valid but too long.
    const QString texts[] = {'[' + soundRecord, QString("[]").leftJustified(2'000'000)};
    const Records records(1);
    for (const QString& text : texts) {
        ASSERT_TRUE(read(text).empty());
        // Each write has to move the unreadable file out of the way, and the second must not
        // overwrite what the first set aside.
        HistoryStore::write(records, file);
        EXPECT_EQ(HistoryStore::read(file), records);
    }
    EXPECT_THAT(contentsBesideTheFile(),
                testing::UnorderedElementsAre(texts[0].toStdString(), texts[1].toStdString()));
}

TEST_F(HistoryStoreTest, ABatchWriterWritesWhatWriteWouldAndLosesNoOtherWriter) {
    // The list is already full, so every record added pushes the last one out.
    Records records(HistoryStore::maximumRecords);
    records[0].trashURL = "/t/a b";
    HistoryStore::BatchWriter writer(records, file);
    // Lies outside the `nelm` folder, so it doesn't show among the files beside the history.
    const Path alike = folder / "alike.json";
    for (int count = 0; count < 3; ++count) {
        const OperationResult record{.name = "l’àvia", .moved = true, .detail = "a/b", .trashURL = "/t/à"};
        writer.add(record);
        // New records go before the old ones but keep their own order: the first at 0, the second
        // at 1, the third at 2.
        records.insert(records.begin() + count, record);
        HistoryStore::write(records, alike);
        EXPECT_EQ(contentOf(file), contentOf(alike));
    }

    // A second copy of nelm writes in the meantime.
    HistoryStore::write(Records(2), file);
    const std::string other = contentOf(file);
    writer.add({});
    // The writer goes on from its own records, so the fourth lands at index 3 and the third stays
    // at 2. The two records of the other writer are set aside whole.
    EXPECT_EQ(HistoryStore::read(file).at(2).id, records[2].id);
    EXPECT_THAT(contentsBesideTheFile(), testing::ElementsAre(other));
}

TEST_F(HistoryStoreTest, KeepsTheFormerHistoryWhenKilledDuringAWrite) {
    const Records former(3);
    // An id alone takes 36 characters, so with its keys a record needs more than 40 bytes and a
    // hundred exceed the limit of 4,000.
    const Records newer(100);
    HistoryStore::write(former, file);

    // The file size limit raises its signal at a known byte, in the middle of the new content.
    const auto writeUntilKilled = [&] {
        // SIGKILL can't be caught, so no destructor or handler gets to tidy up, as in a real kill.
        std::signal(SIGXFSZ, [](int) { std::raise(SIGKILL); });
        const rlimit limit{4'000, 4'000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        HistoryStore::write(newer, file);
    };
    // The statement runs in a child process, so neither the limit nor the signal handler affects
    // the tests that follow.
    EXPECT_EXIT(writeUntilKilled(), testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(HistoryStore::read(file), former);

    // Whatever the killed write left behind must not stand in the way of the next one.
    HistoryStore::write(newer, file);
    EXPECT_EQ(HistoryStore::read(file), newer);
}

} // namespace
} // namespace nelm
