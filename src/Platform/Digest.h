// A digest fed piece by piece.
#pragma once

#include <QByteArray>

#include <memory>

#include <openssl/types.h>

namespace nelm {

class Digest {
public:
    // From the weakest to the strongest.
    enum class Algorithm { sha1, sha256 };

    explicit Digest(Algorithm algorithm);

    static QByteArray of(QByteArrayView bytes, Algorithm algorithm);

    void add(QByteArrayView bytes);
    // The raw bytes of what has been added so far. More can be added afterwards.
    QByteArray soFar() const;
    // The raw bytes. Nothing can be added afterwards.
    QByteArray finish();

private:
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context_;
};

} // namespace nelm
