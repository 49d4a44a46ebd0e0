// One scanned file or application.
#pragma once

#include "Models/Bytes.h"
#include "Models/Date.h"
#include "Models/FileIdentity.h"
#include "Platform/Utf8.h"

#include <QString>
#include <QUuid>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelm {

struct RealItem {
    // The folders strictly between the scan root and an item, from its parent outwards.
    using Ancestors = std::vector<FileIdentity>;

    QUuid id;
    Path url;
    std::size_t relativeStart = 0; // where the part below the scan root begins in the URL
    Bytes bytes = 0;
    Date modified;
    bool isApplication = false;
    std::optional<QString> bundleID;
    std::optional<QString> blockedReason;
    std::optional<QString> packageFingerprint;
    FileIdentity identity;
    std::shared_ptr<const Ancestors> ancestors; // shared between siblings

    bool selectable() const { return !blockedReason; }
    // Raw bytes. Not a field: a second copy of every path would be a tenth of a snapshot's memory.
    std::string relativePath() const { return url.native().substr(relativeStart); }
    // Cut from the text: making a path of it costs more than the rest of a storage tree's node.
    std::string_view fileName() const {
        return std::string_view(url.native()).substr(url.native().rfind('/') + 1);
    }
    // For display only: two different names can read alike.
    QString name() const { return Utf8::decode(fileName()); }
};

} // namespace nelm
