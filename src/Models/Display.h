// How sizes, dates and paths read on screen.
#pragma once

#include "Models/Bytes.h"
#include "Models/Date.h"
#include "Platform/Path.h"

#include <QString>

namespace nelm::Display {

// In decimal units, from bytes to terabytes: "0 B", "999 bytes", "12 kB", "1,5 MB", "2,25 GB".
QString bytes(Bytes count);

// Day, month and local time, without the year: "3 de març, a les 9:05".
QString date(Date moment);

// Bytes that aren't UTF-8 become replacement characters, so the text never leads back to the disk.
QString path(const Path& url);

// With a mark for each line break, control or invisible character, so that a name cannot pass for another,
// or for two. All text from outside goes through here on its way to the user.
QString oneLine(const QString& name);
QString oneLine(const Path& url);

} // namespace nelm::Display
