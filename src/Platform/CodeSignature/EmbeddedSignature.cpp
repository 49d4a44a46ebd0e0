/*
 * Takes each architecture's signature apart, picks the strongest directory in it, and checks that
 * directory's slots and pages before asking who signed it. Blobs holds only views, so the bytes
 * read in verifyArchitecture must outlive both it and the directories built from it. The directory
 * ties the code and the bundle's files to one digest, and identityOf ties that digest to a
 * certificate, if there is one. The architectures' identities are then joined into one.
 */
#include "Platform/CodeSignature/EmbeddedSignature.h"

#include "Platform/CodeSignature/Cms.h"
#include "Platform/CodeSignature/CodeDirectory.h"
#include "Platform/CodeSignature/Fields.h"
#include "Platform/CodeSignature/MachO.h"

#include <array>
#include <map>

namespace nelm::CodeSignature::EmbeddedSignature {
namespace {

constexpr quint32 signatureMagic = 0xFADE0CC0;
constexpr quint32 cmsMagic = 0xFADE0B01;
constexpr qsizetype blobHeaderBytes = 8; // its magic and its length

constexpr quint64 primaryDirectorySlot = 0;
constexpr quint64 infoSlot = 1;
constexpr quint64 resourceSealSlot = 3;
// Requirements, entitlements in both encodings, and the four launch and library constraints.
constexpr std::array<quint64, 7> embeddedSlots{2, 5, 7, 8, 9, 10, 11};
constexpr std::array<quint64, 5> alternateDirectorySlots{0x1000, 0x1001, 0x1002, 0x1003, 0x1004};
constexpr quint64 cmsSlot = 0x10000;

constexpr quint64 maximumSignatureBytes = 64'000'000;
constexpr quint64 maximumBlobs = 64;

// The parts of a signature by slot, as views of its bytes.
class Blobs {
public:
    // An index entry is a slot number and an offset from the signature's start, four bytes each;
    // entry 2 lies at 12 + 2 * 8 = 28. A blob's length comes from its own header, and the blob
    // must end within the signature.
    explicit Blobs(QByteArrayView bytes) {
        constexpr quint64 countField = 8, indexField = 12, entryBytes = 8;
        const QByteArrayView signature = blobAt(bytes, 0);
        const quint64 count = Fields::bigEndian(signature, countField);
        require(Fields::bigEndian(signature, 0) == signatureMagic && count <= maximumBlobs,
                "malformed signature");
        for (quint64 index = 0; index < count; ++index) {
            const QByteArrayView entry =
                Fields::bytes(signature, indexField + index * entryBytes, entryBytes);
            const QByteArrayView blob = blobAt(signature, Fields::bigEndian(entry, 4));
            // With a second blob for a slot, it would be unclear which of the two the digests
            // vouch for.
            require(blobs_.emplace(Fields::bigEndian(entry, 0), blob).second, "repeated slot");
        }
    }

    std::optional<QByteArrayView> find(quint64 slot) const {
        const auto found = blobs_.find(slot);
        return found == blobs_.end() ? std::nullopt : std::optional(found->second);
    }

    // A missing primary directory becomes an empty view, which CodeDirectory's constructor rejects
    // as out of bounds.
    QByteArrayView primaryDirectory() const { return find(primaryDirectorySlot).value_or(QByteArrayView()); }

    // An ad hoc signature has no such blob, or an empty one.
    QByteArrayView cms() const {
        const auto blob = find(cmsSlot);
        if (!blob)
            return {};
        require(Fields::bigEndian(*blob, 0) == cmsMagic, "malformed signature");
        // blobAt has made sure that there is a header to strip. A blob of just 8 bytes leaves an
        // empty message, which identityOf takes for an ad hoc signature.
        return blob->sliced(blobHeaderBytes);
    }

private:
    static QByteArrayView blobAt(QByteArrayView bytes, quint64 offset) {
        const quint64 size = Fields::bigEndian(bytes, offset + 4);
        // The length counts the header too, so it can't be less than 8.
        require(size >= blobHeaderBytes, "malformed signature");
        return Fields::bytes(bytes, offset, size);
    }

    std::map<quint64, QByteArrayView> blobs_;
};

CodeDirectory strongestDirectory(const Blobs& blobs) {
    CodeDirectory strongest(blobs.primaryDirectory());
    // An unsupported alternate is skipped before its constructor could throw. Only a greater
    // algorithm, by the order of Digest::Algorithm's values, displaces the choice so far, so among
    // equals the earlier one stays, beginning with the primary.
    for (const quint64 slot : alternateDirectorySlots)
        if (const auto blob = blobs.find(slot); blob && CodeDirectory::isSupported(*blob))
            if (const CodeDirectory alternate(*blob); alternate.algorithm() > strongest.algorithm())
                strongest = alternate;
    return strongest;
}

void verifySpecialSlots(const CodeDirectory& directory, const Blobs& blobs,
                        const std::optional<BundleFiles>& bundle) {
    // For a missing blob find gives nothing, and seals then wants an unused slot, so a blob in
    // these slots can be neither added, dropped nor changed unnoticed.
    for (const quint64 slot : embeddedSlots)
        require(directory.seals(slot, blobs.find(slot)), "requirements or entitlements altered");
    // A lone executable keeps its property list among its pages, and has no resources.
    if (!bundle)
        return require(directory.seals(resourceSealSlot, std::nullopt), "resource seal altered");
    require(directory.seals(infoSlot, bundle->info), "Info.plist altered");
    require(directory.seals(resourceSealSlot, bundle->resourceSeal), "resource seal altered");
}

Identity identityOf(const CodeDirectory& directory, const Blobs& blobs) {
    const QByteArray digest = directory.digest();
    // A SHA-1 digest has 20 bytes and stays whole; a SHA-256 digest loses its last 12.
    const QByteArray shortDigest = digest.first(CodeDirectory::shortDigestBytes);
    if (blobs.cms().isEmpty())
        return {.directories = {shortDigest}};

    // The message signs the primary directory; an alternate counts only if the message names it.
    const Cms::Signer signer = Cms::verify(blobs.cms(), blobs.primaryDirectory());
    require(directory.blob() == blobs.primaryDirectory() || signer.directories.contains(digest) ||
                signer.directories.contains(shortDigest),
            "directory not signed");
    // Intact code can name a team that its certificate doesn't, as the platform's own frameworks do.
    const QByteArray team = directory.team() == signer.organisationalUnit ? directory.team() : QByteArray();
    return {signer.certificate, team, {shortDigest}};
}

Identity verifyArchitecture(const MachO::Architecture& architecture, const std::optional<BundleFiles>& bundle,
                            const std::stop_token& stop) {
    const QByteArray signature = architecture.signature.readAll(maximumSignatureBytes);
    const Blobs blobs(signature);
    const CodeDirectory directory = strongestDirectory(blobs);
    verifySpecialSlots(directory, blobs, bundle);
    directory.verifyPages(architecture.code, stop);
    return identityOf(directory, blobs);
}

} // namespace

Identity verify(const FileRange& executable, const std::optional<BundleFiles>& bundle,
                const std::stop_token& stop) {
    Identity whole;
    for (const MachO::Architecture& architecture : MachO::architectures(executable)) {
        const Identity one = verifyArchitecture(architecture, bundle, stop);
        // identityOf returns one digest each time, so an empty list means that this is the first
        // architecture. The digests are left out of the comparison because each architecture has a
        // directory of its own.
        require(whole.directories.isEmpty() ||
                    (one.certificate == whole.certificate && one.team == whole.team),
                "signers differ");
        // The digests gather in the order of the file's table, so two architectures give a list of
        // two.
        whole = {one.certificate, one.team, whole.directories + one.directories};
    }
    return whole;
}

} // namespace nelm::CodeSignature::EmbeddedSignature
