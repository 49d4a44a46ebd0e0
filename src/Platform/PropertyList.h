// Reads XML and binary property lists that may be hostile.
#pragma once

#include <QByteArray>
#include <QVariant>

#include <optional>

namespace nelm::PropertyList {

// The top object, as a QVariantMap, QVariantList, QString, QByteArray, bool, qint64, double or QDateTime.
// Absent when the list is malformed, too deep, or expands to too many objects or bytes.
std::optional<QVariant> parse(const QByteArray& bytes);

} // namespace nelm::PropertyList
