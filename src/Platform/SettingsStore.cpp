/*
 * Holds the settings in memory as one JSON object and saves them by rereading, changing and
 * rewriting the whole file. Each update queues its change, reloads the file, applies the queue to
 * what it finds and writes the result. The queue is emptied only after a successful write, so a
 * change that could not be saved is tried again with the next one.
 */
#include "Platform/SettingsStore.h"

#include "Platform/StoredFile.h"
#include "Platform/UserFolders.h"

#include <QJsonDocument>

namespace nelm {
namespace {

constexpr qsizetype maximumFileBytes = 16'000'000;

} // namespace

Path SettingsStore::defaultURL() {
    return UserFolders::configuration() / "nelm/settings.json";
}

SettingsStore::SettingsStore(Path file) : file_(std::move(file)) {
    reload();
}

std::optional<bool> SettingsStore::boolean(const QString& key) const {
    const QJsonValue stored = value(key);
    if (stored.isBool())
        return stored.toBool();
    if (stored == 0 || stored == 1)
        return stored == 1;
    return std::nullopt;
}

bool SettingsStore::set(const QString& key, const QJsonValue& value) {
    return update(key, [value](const QJsonValue&) { return value; });
}

bool SettingsStore::update(const QString& key, Change change) {
    unsaved_.emplace_back(key, std::move(change));
    const bool readable = reload();
    // In the order queued, so a second change of a key starts from the first one's result. When an
    // earlier save failed and the file can't be read now, values_ already holds those changes and
    // they are applied to it again.
    for (const auto& [changedKey, apply] : unsaved_)
        values_.insert(changedKey, apply(value(changedKey)));
    try {
        StoredFile::createFolders(file_.parent_path());
        // A damaged file may still hold the user's exclusions, so it is never written over.
        if (!readable)
            StoredFile::setAside(file_);
        StoredFile::write(file_, QJsonDocument(values_).toJson());
    } catch (const std::system_error&) {
        return false;
    }
    unsaved_.clear();
    return true;
}

// False, with the values as they were, for a missing or damaged file.
bool SettingsStore::reload() {
    const auto document =
        QJsonDocument::fromJson(StoredFile::read(file_, maximumFileBytes).value_or(QByteArray()));
    if (document.isObject())
        values_ = document.object();
    return document.isObject();
}

} // namespace nelm
