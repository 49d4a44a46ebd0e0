// Makes small signed executables and bundles, with throw-away certificates.
#pragma once

#include <QByteArray>
#include <QList>

#include <optional>

namespace nelm::Signing {

inline const QByteArray team = "EQUIP12345";

struct Options {
    enum class Digests { sha1, sha256, both };
    // How the CMS message names the second of two directories.
    enum class Vouching { none, list, pairs };

    std::optional<QByteArray> unit = team; // of the certificate; absent for an ad hoc signature
    QByteArray claimedTeam = team;
    Digests digests = Digests::sha256;
    Vouching vouching = Vouching::pairs;
    QByteArray lastPage = "last page";
    int uncoveredBytes = 0;
};

inline const Options adHoc{.unit = std::nullopt, .claimedTeam = ""};

struct Code {
    QByteArray bytes;
    QByteArray directory; // the shortened digest by which a seal names it
};

// `info` and `seal` are the contents of a bundle's files; a lone executable has neither.
Code executable(const Options& options, const QByteArray& info = {}, const QByteArray& seal = {});
QByteArray universal(const QList<QByteArray>& images, bool wide = false);

QByteArray infoList(const QByteArray& executableName);
// The seal's entries, and the seal that holds them under the usual rules.
QByteArray sealedFile(const QByteArray& path, const QByteArray& content, bool optional = false);
QByteArray sealedLink(const QByteArray& path, const QByteArray& target);
QByteArray sealedCode(const QByteArray& path, const QByteArray& directory,
                      const QByteArray& requirement = {});
QByteArray seal(const QByteArray& entries, const QByteArray& extraRules = {});

} // namespace nelm::Signing
