// Verifies the CMS message in which a certificate's holder signs a code directory.
#pragma once

#include <QByteArray>
#include <QList>

namespace nelm::CodeSignature::Cms {

struct Signer {
    QByteArray certificate; // its fingerprint
    QByteArray organisationalUnit;
    // The digests, whole or shortened, of the directories that the signed attributes vouch for.
    QList<QByteArray> directories;
};

// Throws Unverified unless the message has one signer, who signed `content`. Who issued the certificate is
// not judged: the roots that would tell are not on this system.
Signer verify(QByteArrayView message, QByteArrayView content);

} // namespace nelm::CodeSignature::Cms
