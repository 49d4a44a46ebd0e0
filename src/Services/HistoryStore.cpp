/*
 * Keeps the record of past operations as a JSON array in one file. Each record is encoded by
 * itself and the texts are then joined, so BatchWriter can rewrite the file after each addition
 * without encoding the earlier records again. Reading is all or nothing: one malformed record
 * makes the whole file count as unreadable. Such a file is set aside before a new one is written,
 * and BatchWriter does the same with a file whose records it doesn't know.
 */
#include "Services/HistoryStore.h"

#include "Platform/Files.h"
#include "Platform/StoredFile.h"
#include "Platform/UserFolders.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <algorithm>
#include <span>

namespace nelm::HistoryStore {
namespace {

constexpr qsizetype maximumFileBytes = 1'999'999;
// The file counts its dates from here.
constexpr Date referenceDate = std::chrono::sys_days(std::chrono::year(2001) / 1 / 1);

// Byte by byte, because QUrl's own conversions lose names that aren't UTF-8.
Path pathOf(const QUrl& url) {
    // A name stored as "caf%E9" comes back with the single byte 0xE9 at its end.
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
}

QByteArray encode(const OperationResult& record) {
    QJsonObject object{{"id", record.id.toString(QUuid::WithoutBraces).toUpper()},
                       {"date", (record.date - referenceDate).count()},
                       {"name", record.name},
                       {"moved", record.moved},
                       {"detail", record.detail}};
    if (record.trashURL)
        object.insert("trashURL", QString::fromLatin1(Files::address(*record.trashURL)));
    // The format escapes the solidus, which can only stand inside a string.
    return QJsonDocument(object).toJson(QJsonDocument::Compact).replace('/', "\\/");
}

// The file's text: the first records of the two lists, one after the other.
QByteArray arrayOf(std::span<const QByteArray> first, std::span<const QByteArray> then) {
    QByteArray text = "[";
    std::size_t count = 0;
    for (const auto part : {first, then}) {
        // The first list takes the room it needs and the second gets what is left: were the limit
        // 100, 3 new records would leave room for 97 earlier ones. The count can't exceed the
        // limit, so the subtraction doesn't wrap around.
        for (const QByteArray& record : part.first(std::min(part.size(), maximumRecords - count))) {
            if (count++ > 0)
                text += ',';
            text += record;
        }
    }
    return text + ']';
}

std::optional<OperationResult> decode(const QJsonObject& object) {
    const QString idText = object["id"].toString();
    const QUuid id = QUuid::fromString(idText);
    // QUuid gives a null identifier for text it can't parse, and it also accepts other spellings,
    // such as one in braces. Writing the result out again and comparing it with the text rejects
    // both, while upper and lower case stay equal.
    if (id.toString(QUuid::WithoutBraces) != idText.toLower() || !object["date"].isDouble() ||
        !object["name"].isString() || !object["moved"].isBool() || !object["detail"].isString())
        return std::nullopt;

    OperationResult record{.id = id,
                           .date = referenceDate + Seconds(object["date"].toDouble()),
                           .name = object["name"].toString(),
                           .moved = object["moved"].toBool(),
                           .detail = object["detail"].toString()};
    // The address may be missing or null. One that isn't valid spoils the record, whereas a valid
    // one that isn't a local file is just not taken over.
    if (const QJsonValue text = object["trashURL"]; !text.isUndefined() && !text.isNull()) {
        const QUrl url(text.toString());
        if (!url.isValid())
            return std::nullopt;
        if (url.isLocalFile())
            record.trashURL = pathOf(url);
    }
    return record;
}

// Absent unless the whole file is sound.
std::optional<std::vector<OperationResult>> load(const Path& url) {
    const auto document = QJsonDocument::fromJson(StoredFile::read(url, maximumFileBytes).value_or(""));
    if (!document.isArray())
        return std::nullopt;

    std::vector<OperationResult> records;
    for (const QJsonValue value : document.array()) {
        auto record = decode(value.toObject());
        if (!record)
            return std::nullopt;
        // Records beyond the limit are dropped only after decoding, so damage in one of them still
        // makes the file unreadable.
        if (records.size() < maximumRecords)
            records.push_back(std::move(*record));
    }
    return records;
}

// Leaves a missing file, a folder and a file that loads whole where they are.
void setAsideIfUnreadable(const Path& url) {
    // What could not be read may still be the only account of where some files went.
    if (const auto former = Files::status(url); former && !former->isDirectory() && !load(url))
        StoredFile::setAside(url);
}

} // namespace

Path defaultURL() {
    return UserFolders::data() / "nelm/history.json";
}

std::vector<OperationResult> read(const Path& url) {
    return load(url).value_or(std::vector<OperationResult>());
}

// Replaces a readable file without comparing its records with the new ones; that comparison is
// made by protectUnknown.
void write(const std::vector<OperationResult>& records, const Path& url) {
    StoredFile::createFolders(url.parent_path());
    std::vector<QByteArray> texts;
    for (const OperationResult& record : std::span(records).first(std::min(records.size(), maximumRecords)))
        texts.push_back(encode(record));
    const QByteArray text = arrayOf(texts, {});
    setAsideIfUnreadable(url);
    StoredFile::write(url, text);
}

void protectUnknown(const std::vector<OperationResult>& known, const Path& url) {
    const auto isKnown = [&](const OperationResult& record) {
        return std::ranges::find(known, record.id, &OperationResult::id) != known.end();
    };
    // A missing or unreadable file reads as no records, for which the condition holds, so it isn't
    // set aside here. The unreadable one is left to setAsideIfUnreadable.
    if (!std::ranges::all_of(read(url), isKnown))
        StoredFile::setAside(url);
}

BatchWriter::BatchWriter(std::vector<OperationResult> earlier, Path url)
    : url_(std::move(url)), known_(std::move(earlier)) {
    // No more than these can fit in the file. The list in known_ stays whole, so that a record
    // beyond the limit is still recognised.
    for (const OperationResult& record : std::span(known_).first(std::min(known_.size(), maximumRecords)))
        earlier_.push_back(encode(record));
}

void BatchWriter::add(OperationResult record) {
    batch_.push_back(encode(record));
    // Records added by this writer must count as known too, or its own file would be set aside
    // when it is next checked.
    known_.push_back(std::move(record));
    StoredFile::createFolders(url_.parent_path());
    // A file as this writer left it needs no second look.
    if (!written_ || Files::status(url_) != written_) {
        protectUnknown(known_, url_);
        setAsideIfUnreadable(url_);
    }
    // Cleared before writing, so that if the write throws, the next call checks the file again
    // instead of relying on an outdated status.
    written_.reset();
    StoredFile::write(url_, arrayOf(batch_, earlier_));
    written_ = Files::status(url_);
}

} // namespace nelm::HistoryStore
