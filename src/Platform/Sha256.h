// A SHA-256 digest fed piece by piece, as text.
#pragma once

#include "Platform/Digest.h"

#include <QString>

#include <string_view>

namespace nelm {

class Sha256 {
public:
    void add(std::string_view bytes) { digest_.add(bytes); }
    // The raw digest of what has been added so far, to compare with another's.
    QByteArray soFar() const { return digest_.soFar(); }
    // 64 lowercase hexadecimal digits. Nothing can be added afterwards.
    QString finish() { return QString::fromLatin1(digest_.finish().toHex()); }

private:
    Digest digest_{Digest::Algorithm::sha256};
};

} // namespace nelm
