/*
 * Runs one OpenSSL digest context from set-up in the constructor, through any number of add calls,
 * to finish, which closes it and returns hexadecimal text. The result of each OpenSSL step passes
 * through check, so a failure becomes an exception.
 */
#include "Platform/Sha256.h"

#include <array>
#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/sha.h>

namespace nelm {
namespace {

// A digest that failed quietly would make different contents look alike.
void check(bool succeeded) {
    if (!succeeded)
        throw std::runtime_error("SHA-256 failed");
}

} // namespace

Sha256::Sha256() : context_(EVP_MD_CTX_new(), EVP_MD_CTX_free) {
    // The context comes first in the test, so a failed allocation throws before it is used.
    check(context_ && EVP_DigestInit_ex(context_.get(), EVP_sha256(), nullptr) == 1);
}

void Sha256::add(std::string_view bytes) {
    check(EVP_DigestUpdate(context_.get(), bytes.data(), bytes.size()) == 1);
}

QString Sha256::finish() {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest;
    check(EVP_DigestFinal_ex(context_.get(), digest.data(), nullptr) == 1);
    return QString::fromLatin1(QByteArrayView(digest).toByteArray().toHex());
}

} // namespace nelm
