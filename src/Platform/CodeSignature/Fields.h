// Reads the fields of a binary record, each checked against the record's end.
#pragma once

#include "Platform/CodeSignature/Unverified.h"

#include <QByteArrayView>
#include <QtEndian>

namespace nelm::CodeSignature::Fields {

inline void requireWithin(quint64 total, quint64 offset, quint64 size) {
    require(offset <= total && size <= total - offset, "out of bounds");
}

inline QByteArrayView bytes(QByteArrayView record, quint64 offset, quint64 size) {
    requireWithin(record.size(), offset, size);
    return record.sliced(static_cast<qsizetype>(offset), static_cast<qsizetype>(size));
}

// Both are widened, so that sums and products of 32-bit fields cannot wrap.
template <typename Number = quint32>
quint64 bigEndian(QByteArrayView record, quint64 offset) {
    return qFromBigEndian<Number>(bytes(record, offset, sizeof(Number)).data());
}

inline quint64 littleEndian(QByteArrayView record, quint64 offset) {
    return qFromLittleEndian<quint32>(bytes(record, offset, sizeof(quint32)).data());
}

// The text that a null byte ends.
inline QByteArray text(QByteArrayView record, quint64 offset) {
    requireWithin(record.size(), offset, 0);
    const qsizetype end = record.indexOf('\0', static_cast<qsizetype>(offset));
    require(end >= 0, "out of bounds");
    return bytes(record, offset, end - offset).toByteArray();
}

} // namespace nelm::CodeSignature::Fields
