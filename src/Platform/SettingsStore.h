// The user's settings: one typed JSON file, written on each change.
#pragma once

#include "Platform/Path.h"

#include <QJsonObject>

#include <optional>

namespace nelm {

class SettingsStore {
public:
    static Path defaultURL();

    // Reads the file once. A missing or damaged one gives no values.
    explicit SettingsStore(Path file);

    // Undefined when the key is absent.
    QJsonValue value(const QString& key) const { return values_.value(key); }
    // Present only for a Boolean, or the number 0 or 1.
    std::optional<bool> boolean(const QString& key) const;

    // A value that cannot be written still holds for this run, and goes out with the next change.
    void set(const QString& key, const QJsonValue& value);

private:
    Path file_;
    QJsonObject values_;
    bool readable_ = false;
};

} // namespace nelm
