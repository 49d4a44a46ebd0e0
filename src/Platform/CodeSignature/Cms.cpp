/*
 * Checks a detached CMS signature over some content and reports who signed it and which digests
 * the signer vouched for. verify() parses the message, checks the signature and only then reads
 * the certificate and the signed attributes. OpenSSL objects are held by owning pointers, and what
 * is returned is copied out of them before they are freed.
 */
#include "Platform/CodeSignature/Cms.h"

#include "Platform/CodeSignature/Unverified.h"
#include "Platform/PropertyList.h"

#include <QScopeGuard>

#include <array>
#include <memory>

#include <openssl/cms.h>
#include <openssl/err.h>

namespace nelm::CodeSignature::Cms {
namespace {

constexpr qsizetype maximumMessageBytes = 1'000'000;
// A property list of shortened digests, and its successor, a set of (algorithm, digest) pairs.
constexpr const char* digestListAttribute = "1.2.840.113635.100.9.1";
constexpr const char* digestPairsAttribute = "1.2.840.113635.100.9.2";

// OpenSSL reports failure with a null, which is refused here, so callers use the pointer
// unchecked.
template <typename Object, typename Free>
std::unique_ptr<Object, Free> owned(Object* object, Free free) {
    require(object != nullptr, "malformed CMS");
    return {object, free};
}

QByteArray bytesOf(const ASN1_STRING* string) {
    return QByteArrayView(ASN1_STRING_get0_data(string), ASN1_STRING_length(string)).toByteArray();
}

// The d2i functions move the pointer they are given past what they read, hence a cursor of its
// own.
template <typename Decode>
auto decoded(QByteArrayView bytes, Decode decode) {
    const auto* cursor = reinterpret_cast<const unsigned char*>(bytes.data());
    return decode(nullptr, &cursor, bytes.size());
}

// Empty when the signer lacks the attribute. Values of another type are skipped, because
// asn1_string may be read only when the type matches.
QList<QByteArray> signedValues(const CMS_SignerInfo* signer, const char* identifier, int type) {
    const auto name = owned(OBJ_txt2obj(identifier, 1), ASN1_OBJECT_free);
    const int position = CMS_signed_get_attr_by_OBJ(signer, name.get(), -1);
    if (position < 0)
        return {};
    X509_ATTRIBUTE* attribute = CMS_signed_get_attr(signer, position);
    QList<QByteArray> values;
    for (int index = 0; index < X509_ATTRIBUTE_count(attribute); ++index)
        if (const ASN1_TYPE* value = X509_ATTRIBUTE_get0_type(attribute, index); ASN1_TYPE_get(value) == type)
            values.append(bytesOf(value->value.asn1_string));
    return values;
}

QByteArray digestOfPair(const QByteArray& encoded) {
    const auto pair = owned(decoded(encoded, d2i_ASN1_SEQUENCE_ANY), [](ASN1_SEQUENCE_ANY* members) {
        sk_ASN1_TYPE_pop_free(members, ASN1_TYPE_free);
    });
    // The digest is the second member, after the algorithm. A shorter sequence gives null here and
    // is refused below.
    const ASN1_TYPE* digest = sk_ASN1_TYPE_value(pair.get(), 1);
    require(digest && ASN1_TYPE_get(digest) == V_ASN1_OCTET_STRING, "malformed CMS");
    return bytesOf(digest->value.octet_string);
}

// The pairs win when there are any; the older list is read only without them.
QList<QByteArray> directoriesOf(const CMS_SignerInfo* signer) {
    QList<QByteArray> digests;
    for (const QByteArray& pair : signedValues(signer, digestPairsAttribute, V_ASN1_SEQUENCE))
        digests.append(digestOfPair(pair));
    if (!digests.isEmpty())
        return digests;
    const QByteArray list = signedValues(signer, digestListAttribute, V_ASN1_OCTET_STRING).value(0);
    // A list that does not parse, or has no "cdhashes", falls through the empty defaults to no
    // digests.
    for (const QVariant& digest : PropertyList::parse(list).value_or(QVariant()).toMap()["cdhashes"].toList())
        digests.append(digest.toByteArray());
    return digests;
}

QByteArray fingerprintOf(const X509* certificate) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest;
    unsigned size = 0;
    require(X509_digest(certificate, EVP_sha256(), digest.data(), &size) == 1, "malformed CMS");
    return QByteArrayView(digest.data(), size).toByteArray();
}

// The first unit in the subject, or empty when it names none.
QByteArray organisationalUnitOf(const X509* certificate) {
    const X509_NAME* subject = X509_get_subject_name(certificate);
    const int position = X509_NAME_get_index_by_NID(subject, NID_organizationalUnitName, -1);
    return position < 0 ? QByteArray()
                        : bytesOf(X509_NAME_ENTRY_get_data(X509_NAME_get_entry(subject, position)));
}

} // namespace

Signer verify(QByteArrayView message, QByteArrayView content) {
    // OpenSSL keeps a queue of errors for each thread. Clearing it on every way out, exceptions
    // included, keeps a failure here from showing up in later calls.
    const auto forgetErrors = qScopeGuard(ERR_clear_error);
    require(message.size() <= maximumMessageBytes, "too large");
    const auto cms = owned(decoded(message, d2i_CMS_ContentInfo), CMS_ContentInfo_free);
    const auto* signers = CMS_get0_SignerInfos(cms.get());
    // With exactly one signer, the one read below is the one that was verified. A message that is
    // not signed data has no signer list and is refused too.
    require(sk_CMS_SignerInfo_num(signers) == 1 && CMS_is_detached(cms.get()) == 1, "malformed CMS");

    // The BIO reads the caller's bytes in place, without a copy.
    const auto input = owned(BIO_new_mem_buf(content.data(), static_cast<int>(content.size())), BIO_free);
    // CMS_BINARY hashes the content as it is, without converting line ends. The certificate's
    // issuer is not checked: success means that the certificate's key signed this content, and the
    // fingerprint tells the caller whose it is.
    require(CMS_verify(cms.get(), nullptr, nullptr, input.get(), nullptr,
                       CMS_BINARY | CMS_NO_SIGNER_CERT_VERIFY) == 1,
            "CMS does not verify");

    CMS_SignerInfo* signer = sk_CMS_SignerInfo_value(signers, 0);
    X509* certificate = nullptr;
    // The certificate is known only once CMS_verify has matched it to the signer, so this must
    // come after. It still belongs to the message.
    CMS_SignerInfo_get0_algs(signer, nullptr, &certificate, nullptr, nullptr);
    require(certificate != nullptr, "malformed CMS");
    return {fingerprintOf(certificate), organisationalUnitOf(certificate), directoriesOf(signer)};
}

} // namespace nelm::CodeSignature::Cms
