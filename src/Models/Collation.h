// How names are ordered and searched for the person who reads them.
#pragma once

#include <QString>

namespace nelm::Collation {

// The order of the user's locale, whatever the letter case, with runs of digits by value: "a2" before "A10".
bool precedes(const QString& first, const QString& second);

// Whatever the letter case, and however an accent is encoded. Every text contains the empty one.
bool contains(const QString& text, const QString& search);

} // namespace nelm::Collation
