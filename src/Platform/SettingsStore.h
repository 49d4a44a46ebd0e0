// The user's settings: one typed JSON file, written on each change.
#pragma once

#include "Platform/Path.h"

#include <QJsonObject>

#include <functional>
#include <optional>
#include <vector>

namespace nelm {

class SettingsStore {
public:
    // Makes a key's new value from its present one. Applying it twice must do no more than once.
    using Change = std::function<QJsonValue(const QJsonValue&)>;

    static Path defaultURL();

    // A missing or damaged file gives no values.
    explicit SettingsStore(Path file);

    // Undefined when the key is absent.
    QJsonValue value(const QString& key) const { return values_.value(key); }
    // Present only for a Boolean, or the number 0 or 1.
    std::optional<bool> boolean(const QString& key) const;

    // Both change one key in what the file holds now, which a second copy of nelm may have written.
    // False when it cannot be saved: it then holds for this run, and goes out with the next change.
    bool set(const QString& key, const QJsonValue& value);
    bool update(const QString& key, Change change);

private:
    bool reload();

    Path file_;
    QJsonObject values_;
    std::vector<std::pair<QString, Change>> unsaved_;
};

} // namespace nelm
