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
    const auto document =
        QJsonDocument::fromJson(StoredFile::read(file_, maximumFileBytes).value_or(QByteArray()));
    readable_ = document.isObject();
    values_ = document.object();
}

std::optional<bool> SettingsStore::boolean(const QString& key) const {
    const QJsonValue stored = value(key);
    if (stored.isBool())
        return stored.toBool();
    if (stored == 0 || stored == 1)
        return stored == 1;
    return std::nullopt;
}

void SettingsStore::set(const QString& key, const QJsonValue& value) {
    values_.insert(key, value);
    try {
        StoredFile::createFolders(file_.parent_path());
        // A damaged file may still hold the user's exclusions, so it is never written over.
        if (!readable_)
            StoredFile::setAside(file_);
        readable_ = true;
        StoredFile::write(file_, QJsonDocument(values_).toJson());
    } catch (const std::system_error&) {
    }
}

} // namespace nelm
