/*
 * Checks pages of code and the data attached to them against the digests that a code directory
 * records in big-endian fields. The constructor vets the header first, because the slot arithmetic
 * later relies on it. Two digest tables meet at one offset: pages count up from it and special
 * slots count down. A mismatch throws, except in seals, which leaves its caller to judge the
 * answer.
 */
#include "Platform/CodeSignature/CodeDirectory.h"

#include "Platform/CodeSignature/Fields.h"

namespace nelm::CodeSignature {
namespace {

constexpr quint32 directoryMagic = 0xFADE0C02;
constexpr quint8 sha1Type = 1;
constexpr quint8 sha256Type = 2;
constexpr quint64 maximumPageShift = 31;

constexpr quint64 versionField = 8;
constexpr quint64 digestsField = 16;
constexpr quint64 specialCountField = 24;
constexpr quint64 pageCountField = 28;
constexpr quint64 codeBytesField = 32;
constexpr quint64 digestBytesField = 36;
constexpr quint64 digestTypeField = 37;
constexpr quint64 pageShiftField = 39;
constexpr quint64 scatterField = 44;
constexpr quint64 teamField = 48;
constexpr quint64 wideCodeBytesField = 56;

constexpr quint64 firstVersion = 0x20001;
constexpr quint64 scatterVersion = 0x20100;
constexpr quint64 teamVersion = 0x20200;
constexpr quint64 wideCodeVersion = 0x20300;
constexpr quint64 incompatibleVersion = 0x30000;

} // namespace

CodeDirectory::CodeDirectory(QByteArrayView blob)
    : blob_(blob),
      algorithm_(Fields::bigEndian<quint8>(blob, digestTypeField) == sha1Type ? Digest::Algorithm::sha1
                                                                              : Digest::Algorithm::sha256),
      digestBytes_(Fields::bigEndian<quint8>(blob, digestBytesField)) {
    const quint64 version = Fields::bigEndian(blob, versionField);
    // Bounding the special slots keeps the subtraction in seals from wrapping: five SHA-256 slots
    // take 160 bytes, so the pages' digests can't start before byte 160. The type must be tested
    // here because the initialiser treats whatever isn't SHA-1 as SHA-256.
    require(field(0) == directoryMagic && version >= firstVersion && version < incompatibleVersion &&
                isSupported(blob) && std::cmp_equal(digestBytes_, Digest::of({}, algorithm_).size()) &&
                field(specialCountField) * digestBytes_ <= field(digestsField) &&
                field(scatterField, scatterVersion) == 0,
            "malformed directory");
}

bool CodeDirectory::isSupported(QByteArrayView blob) {
    const quint64 type = Fields::bigEndian<quint8>(blob, digestTypeField);
    return type == sha1Type || type == sha256Type;
}

QByteArray CodeDirectory::team() const {
    const quint64 offset = field(teamField, teamVersion);
    return offset == 0 ? QByteArray() : Fields::text(blob_, offset);
}

bool CodeDirectory::seals(quint64 slot, std::optional<QByteArrayView> content) const {
    // No digest is recorded past the count, so content for such a slot is unsealed.
    if (slot > field(specialCountField))
        return !content;
    // The special slots run backwards from the first page's digest.
    const QByteArrayView sealed =
        Fields::bytes(blob_, field(digestsField) - slot * digestBytes_, digestBytes_);
    // All zeros mark an unused slot, so a part that was removed fails just as a changed one does.
    return sealed == (content ? Digest::of(*content, algorithm_) : QByteArray(sealed.size(), '\0'));
}

void CodeDirectory::verifyPages(const FileRange& code, const std::stop_token& stop) const {
    const quint64 shift = Fields::bigEndian<quint8>(blob_, pageShiftField);
    require(shift <= maximumPageShift, "malformed directory");
    // A shift of 0 makes the whole code one page. Otherwise 10000 bytes at shift 12 need (10000 +
    // 4095) / 4096 = 3 pages, the last of 1808 bytes.
    const quint64 pageBytes = shift == 0 ? code.size() : quint64{1} << shift;
    const quint64 pages = field(pageCountField);
    require(codeBytes() == code.size() && pages == (code.size() + pageBytes - 1) / pageBytes,
            "code not covered");

    for (quint64 page = 0; page < pages; ++page) {
        const quint64 start = page * pageBytes;
        const FileRange content = code.sliced(start, std::min(pageBytes, code.size() - start));
        require(Fields::bytes(blob_, field(digestsField) + page * digestBytes_, digestBytes_) ==
                    content.digest(algorithm_, stop),
                "page altered");
    }
}

// Zero for a field that the directory is too old to have.
quint64 CodeDirectory::field(quint64 offset, quint64 sinceVersion) const {
    // The version is tested first, so that nothing is read at an offset where an older directory
    // may hold other data.
    return Fields::bigEndian(blob_, versionField) < sinceVersion ? 0 : Fields::bigEndian(blob_, offset);
}

quint64 CodeDirectory::codeBytes() const {
    // Two 32-bit halves, the high one first: 1 and 0 give 4294967296. Zero leaves the 32-bit field
    // to tell the size.
    const quint64 wide =
        field(wideCodeBytesField, wideCodeVersion) << 32 | field(wideCodeBytesField + 4, wideCodeVersion);
    return wide != 0 ? wide : field(codeBytesField);
}

} // namespace nelm::CodeSignature
