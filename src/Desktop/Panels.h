// Asks the user for a location on disk.
#pragma once

#include "Platform/Path.h"

#include <QString>

#include <optional>

namespace nelm {

// Both panels are modal. They give the real path, links resolved, or nothing when the user cancels.
class Panels {
public:
    // What is left empty is the panel's own.
    struct OpenOptions {
        QString title;
        QString prompt; // the confirming button
        QString message;
        Path startFolder;
        bool canChooseFiles = false; // a folder can always be chosen
    };

    struct SaveOptions {
        QString proposedName;
        QString contentType; // a MIME type, the only one allowed
    };

    virtual ~Panels() = default;

    virtual std::optional<Path> open(const OpenOptions& options) = 0;
    virtual std::optional<Path> save(const SaveOptions& options) = 0;
};

} // namespace nelm
