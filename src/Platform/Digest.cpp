/*
 * Wraps an OpenSSL digest context: the constructor starts it with the chosen algorithm, `add`
 * feeds it, and `soFar` or `finish` takes the result. Each step that can fail goes through
 * `check`, so the caller gets an exception and no partial result.
 */
#include "Platform/Digest.h"

#include <array>
#include <stdexcept>

#include <openssl/evp.h>

namespace nelm {
namespace {

// A digest that failed quietly would make different contents look alike.
void check(bool succeeded) {
    if (!succeeded)
        throw std::runtime_error("digest failed");
}

// Finalizing uses the context up. The result is cut to the size OpenSSL reports: 20 bytes for
// SHA-1, 32 for SHA-256.
QByteArray finished(EVP_MD_CTX* context) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest;
    unsigned size = 0;
    check(EVP_DigestFinal_ex(context, digest.data(), &size) == 1);
    return QByteArrayView(digest.data(), size).toByteArray();
}

} // namespace

Digest::Digest(Algorithm algorithm) : context_(EVP_MD_CTX_new(), EVP_MD_CTX_free) {
    const EVP_MD* type = algorithm == Algorithm::sha1 ? EVP_sha1() : EVP_sha256();
    check(context_ && EVP_DigestInit_ex(context_.get(), type, nullptr) == 1);
}

QByteArray Digest::of(QByteArrayView bytes, Algorithm algorithm) {
    Digest digest(algorithm);
    digest.add(bytes);
    return digest.finish();
}

void Digest::add(QByteArrayView bytes) {
    check(EVP_DigestUpdate(context_.get(), bytes.data(), bytes.size()) == 1);
}

QByteArray Digest::soFar() const {
    // The copy is finalized in place of the running context, which can thus go on.
    const std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> copy(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    check(copy && EVP_MD_CTX_copy_ex(copy.get(), context_.get()) == 1);
    return finished(copy.get());
}

QByteArray Digest::finish() {
    return finished(context_.get());
}

} // namespace nelm
