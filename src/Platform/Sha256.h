// A SHA-256 digest fed piece by piece.
#pragma once

#include <QString>

#include <memory>
#include <string_view>

#include <openssl/types.h>

namespace nelm {

class Sha256 {
public:
    Sha256();

    void add(std::string_view bytes);
    // 64 lowercase hexadecimal digits. Nothing can be added afterwards.
    QString finish();

private:
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context_;
};

} // namespace nelm
