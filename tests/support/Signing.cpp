/*
 * Builds, byte by byte, a small executable with its signature behind the code, a container for
 * several images, and the property lists that describe a bundle. For a bundle the entries are made
 * first and joined by seal(), whose result goes to executable(). That lays out the code, has
 * directory() hash it page by page along with the bundle's files, has cms() sign the first
 * directory, and lets signature() pack the pieces behind an index. Offsets are taken from what has
 * been appended so far, so the order of appending matters.
 */
#include "support/Signing.h"

#include <QCryptographicHash>
#include <QtEndian>

#include <map>
#include <memory>
#include <stdexcept>

#include <openssl/cms.h>
#include <openssl/ec.h>

namespace nelm::Signing {
namespace {

using Hash = QCryptographicHash;

constexpr int pageBytes = 4096;
constexpr int codeBytes = 2 * pageBytes + 512;
constexpr int signatureBytes = 4096;

// Each number is cut to the width of Number and written with its highest byte first: big({1})
// gives 00 00 00 01, big<quint8>({1}) just 01.
template <typename Number = quint32>
QByteArray big(std::initializer_list<qint64> numbers) {
    QByteArray bytes;
    for (const qint64 number : numbers) {
        const Number swapped = qToBigEndian(static_cast<Number>(number));
        bytes.append(reinterpret_cast<const char*>(&swapped), sizeof swapped);
    }
    return bytes;
}

QByteArray little(std::initializer_list<quint32> numbers) {
    QByteArray bytes;
    for (const quint32 number : numbers)
        bytes += big({qbswap(number)});
    return bytes;
}

QByteArray blob(quint32 magic, const QByteArray& content) {
    return big({magic, content.size() + 8}) + content;
}

QByteArray propertyList(const QByteArray& members) {
    return "<plist><dict>" + members + "</dict></plist>";
}

QByteArray data(const QByteArray& bytes) {
    return "<data>" + bytes.toBase64() + "</data>";
}

QByteArray member(const QByteArray& key, const QByteArray& members) {
    return "<key>" + key + "</key><dict>" + members + "</dict>";
}

const unsigned char* raw(const QByteArray& bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.constData());
}

// Self-signed and valid for an hour from its making. The unit must be added before the issuer is
// set, which copies the subject as it then stands, and signing comes last because it covers the
// fields set before it.
struct Certificate {
    std::shared_ptr<EVP_PKEY> key{EVP_EC_gen("P-256"), EVP_PKEY_free};
    std::shared_ptr<X509> x509{X509_new(), X509_free};

    explicit Certificate(const QByteArray& unit) {
        X509_NAME* name = X509_get_subject_name(x509.get());
        X509_NAME_add_entry_by_txt(name, "OU", MBSTRING_UTF8, raw(unit), -1, -1, 0);
        X509_set_issuer_name(x509.get(), name);
        X509_gmtime_adj(X509_getm_notBefore(x509.get()), 0);
        X509_gmtime_adj(X509_getm_notAfter(x509.get()), 3600);
        X509_set_pubkey(x509.get(), key.get());
        X509_sign(x509.get(), key.get(), EVP_sha256());
    }
};

QByteArray cms(const Options& options, const QByteArray& primary, const QByteArray& strongestDigest) {
    static std::map<QByteArray, Certificate> certificates;
    // Needs options.unit to be set. The certificate is made at a unit's first use and kept until
    // the process ends, so later signatures for that unit share its key.
    const Certificate& certificate = certificates.try_emplace(*options.unit, *options.unit).first->second;
    // CMS_PARTIAL holds the signing back until CMS_final, so that the attributes attached in
    // between are signed too. CMS_DETACHED leaves the signed directory out of the message.
    constexpr int flags = CMS_BINARY | CMS_DETACHED | CMS_PARTIAL | CMS_NOSMIMECAP;
    const std::shared_ptr<CMS_ContentInfo> message(CMS_sign(nullptr, nullptr, nullptr, nullptr, flags),
                                                   CMS_ContentInfo_free);
    CMS_SignerInfo* signer =
        CMS_add1_signer(message.get(), certificate.x509.get(), certificate.key.get(), EVP_sha256(), flags);

    const auto attach = [&](const char* identifier, int type, const QByteArray& value) {
        CMS_signed_add1_attr_by_txt(signer, identifier, type, value.data(), value.size());
    };
    if (options.vouching == Options::Vouching::list)
        attach("1.2.840.113635.100.9.1", V_ASN1_OCTET_STRING,
               propertyList("<key>cdhashes</key><array>" + data(strongestDigest.first(20)) + "</array>"));
    // The fixed prefix only suits a digest of 32 bytes. With SHA-1 alone, whose digest has 20,
    // `pairs` therefore adds nothing.
    if (options.vouching == Options::Vouching::pairs && strongestDigest.size() == 32)
        attach("1.2.840.113635.100.9.2", V_ASN1_SEQUENCE,
               QByteArray::fromHex("302d 0609608648016503040201 0420") + strongestDigest);

    const std::shared_ptr<BIO> content(BIO_new_mem_buf(primary.data(), primary.size()), BIO_free);
    if (CMS_final(message.get(), content.get(), nullptr, flags) != 1)
        throw std::runtime_error("signing failed");
    // The first call only measures. The second writes and moves the pointer it is given, hence the
    // separate cursor.
    QByteArray encoded(i2d_CMS_ContentInfo(message.get(), nullptr), '\0');
    auto* cursor = reinterpret_cast<unsigned char*>(encoded.data());
    i2d_CMS_ContentInfo(message.get(), &cursor);
    return encoded;
}

// `special` starts with the contents of slot 1; an empty one is unused.
QByteArray directory(Hash::Algorithm algorithm, const Options& options, const QByteArray& code,
                     const QList<QByteArray>& special) {
    // What precedes the names: 8 bytes of magic and length, seven numbers, four single bytes and
    // three more numbers, 8 + 28 + 4 + 12 = 52. It must change with the fields written below.
    constexpr int headerBytes = 52;
    const int digestBytes = Hash::hashLength(algorithm);
    const QByteArray identifier = QByteArray("cat.exemple") + '\0';
    const QByteArray names = identifier + options.claimedTeam + '\0';

    QByteArray digests;
    // Prepending leaves slot 1 right before the page hashes and the highest slot furthest from
    // them. An unused slot keeps its place as zeros.
    for (const QByteArray& content : special)
        digests.prepend(content.isEmpty() ? QByteArray(digestBytes, '\0') : Hash::hash(content, algorithm));
    // Must be taken before the page hashes are added. With the default options it is 52 + 23 bytes
    // of names + 5 * 32 of slots = 235.
    const qint64 firstPage = headerBytes + names.size() + digests.size();
    int pages = 0;
    for (; pages * pageBytes < code.size(); ++pages)
        digests += Hash::hash(code.mid(pages * pageBytes, pageBytes), algorithm);

    return blob(
        0xFADE0C02,
        big({0x20200, options.unit ? 0 : 2, firstPage, headerBytes, special.size(), pages, code.size()}) +
            big<quint8>({digestBytes, algorithm == Hash::Sha1 ? 1 : 2, 0, 12}) +
            big({0, 0, options.claimedTeam.isEmpty() ? 0 : headerBytes + identifier.size()}) + names +
            digests);
}

// Offsets count from the start of the finished blob: 12 bytes for magic, length and count, 8 for
// each index entry, then the contents so far. With four blobs the first lies at 12 + 32 = 44.
QByteArray signature(const std::map<quint32, QByteArray>& blobs) {
    QByteArray index = big({std::ssize(blobs)}), contents;
    for (const auto& [slot, content] : blobs) {
        index += big({slot, 12 + 8 * std::ssize(blobs) + contents.size()});
        contents += content;
    }
    return blob(0xFADE0CC0, index + contents);
}

} // namespace

Code executable(const Options& options, const QByteArray& info, const QByteArray& seal) {
    const QByteArray header =
        little({0xFEEDFACF, 0x0100000C, 0, 2, 1, 16, 0, 0}) + little({0x1D, 16, codeBytes, signatureBytes});
    // The last page must fit in 512 bytes: leftJustified pads but doesn't cut, and the header
    // already states codeBytes.
    const QByteArray code =
        (header.leftJustified(2 * pageBytes, '.') + options.lastPage).leftJustified(codeBytes, '.');

    std::map<quint32, QByteArray> blobs{{2, blob(0xFADE0C01, "requirements")},
                                        {5, blob(0xFADE7171, "entitlements")}};
    // Hashes slots 2 and 5 as they stand in the map, so both must be there before the first call.
    const auto directoryWith = [&](Hash::Algorithm algorithm) {
        return directory(algorithm, options, code.chopped(options.uncoveredBytes),
                         {info, blobs[2], seal, {}, blobs[5]});
    };
    const auto strongest = options.digests == Options::Digests::sha1 ? Hash::Sha1 : Hash::Sha256;
    blobs[0] = directoryWith(options.digests == Options::Digests::sha256 ? Hash::Sha256 : Hash::Sha1);
    if (options.digests == Options::Digests::both)
        blobs[0x1000] = directoryWith(Hash::Sha256);
    // The same input gives the same directory, so this is the digest of the one stored in slot 0,
    // or in 0x1000 when there are both.
    const QByteArray digest = Hash::hash(directoryWith(strongest), strongest);
    blobs[0x10000] = blob(0xFADE0B01, options.unit ? cms(options, blobs[0], digest) : QByteArray());
    return {code + signature(blobs).leftJustified(signatureBytes, '\0'), digest.first(20)};
}

// The first image starts one page in and the others follow without a gap: after one of 8704 + 4096
// = 12800 bytes, the second lies at 16896. The table has to fit in that first page, which holds
// 204 entries of 20 bytes, or 127 wide ones of 32.
QByteArray universal(const QList<QByteArray>& images, bool wide) {
    QByteArray table = big({wide ? 0xCAFEBABF : 0xCAFEBABE, images.size()}), contents;
    for (const QByteArray& image : images) {
        const qint64 offset = pageBytes + contents.size();
        table += big({0x0100000C, 0}) +
                 (wide ? big<quint64>({offset, image.size(), 0}) : big({offset, image.size(), 0}));
        contents += image;
    }
    return table.leftJustified(pageBytes, '\0') + contents;
}

QByteArray infoList(const QByteArray& executableName) {
    return propertyList("<key>CFBundleExecutable</key><string>" + executableName + "</string>");
}

QByteArray sealedFile(const QByteArray& path, const QByteArray& content, bool optional) {
    return member(path, "<key>hash2</key>" + data(Hash::hash(content, Hash::Sha256)) +
                            (optional ? "<key>optional</key><true/>" : ""));
}

QByteArray sealedLink(const QByteArray& path, const QByteArray& target) {
    return member(path, "<key>symlink</key><string>" + target + "</string>");
}

QByteArray sealedCode(const QByteArray& path, const QByteArray& directory, const QByteArray& requirement) {
    return member(path, "<key>cdhash</key>" + data(directory) + "<key>requirement</key><string>" +
                            requirement + "</string>");
}

// Both arguments are runs of finished entries, put in unchanged; the extra rules come after the
// usual ones.
QByteArray seal(const QByteArray& entries, const QByteArray& extraRules) {
    const QByteArray omitted = "<key>omit</key><true/><key>weight</key><real>20</real>";
    return propertyList(member("files2", entries) +
                        member("rules2", "<key>^.*</key><true/>" + member("^(.*/)?\\.DS_Store$", omitted) +
                                             member("^Info\\.plist$", omitted) +
                                             member("^PkgInfo$", omitted) + extraRules));
}

} // namespace nelm::Signing
