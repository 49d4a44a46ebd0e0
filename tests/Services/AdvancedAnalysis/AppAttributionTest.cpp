/*
 * Checks that an application names its signer only while its code, resources and nested code match
 * what was signed. Bundle writes an intact signed application to disk, an entry of `cases` changes
 * a fresh copy, and verdict() yields the signer's text or the reason for the refusal. Changes to a
 * bundle's `info` or `entries` take effect on disk only when it is signed again, which separates
 * cases that tamper with a signed bundle from those that sign something unusual. The last test
 * does the same with executables made by clang and lld.
 */
#include "Services/AdvancedAnalysis/AppAttribution.h"

#include "Platform/CodeSignature/CodeSignature.h"
#include "Platform/CodeSignature/Unverified.h"
#include "support/Signing.h"
#include "support/TemporaryFolder.h"

#include <QCryptographicHash>
#include <QProcess>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace nelm {
namespace {

using namespace Signing;
using Digests = Options::Digests;
using Vouching = Options::Vouching;

const QString byTeam = "Equip de signatura: EQUIP12345";
const QString local = "Signatura local o equip no identificat";
// The same text covers all refusals, so verdict() has to get the reason from
// CodeSignature::verify.
const QString unverified = "Signatura no verificada";

// The file name has to agree with the one given to infoList, through which the executable is
// found.
const Path program = "MacOS/Eina";
const Path helper = "Helpers/ajudant";
const Path frameworkRoot = "Frameworks/Base.framework";
const Path framework = frameworkRoot / "Versions";

// A signed application with resources, a link, a helper and a framework. Paths start at its Contents.
struct Bundle {
    TemporaryFolder folder;
    // Initialised from `folder`, so it has to stay declared after it.
    Path url = folder / "Eina.app";
    QByteArray info = infoList("Eina");
    // The sealed items collected so far. The add functions append to it, and it reaches the disk
    // through sign().
    QByteArray entries;

    Bundle() {
        write("Resources/text", "text");
        write("Resources/ca.lproj/noms", "noms");
        link("Resources/drecera", "text");
        // The `true` marks the file as optional, which is why a case can remove ca.lproj and the
        // bundle still passes.
        entries = sealedFile("Resources/text", "text") + sealedFile("Resources/ca.lproj/noms", "noms", true) +
                  sealedLink("Resources/drecera", "text");
        addHelper();
        addFramework();
        // Comes last because addHelper and addFramework append to `entries`; signing earlier would
        // leave both out of the seal.
        sign({});
    }

    void addHelper() {
        const Code first = executable(adHoc);
        const Code second = executable({.unit = std::nullopt, .lastPage = "second"});
        write(helper, universal({first.bytes, second.bytes}));
        // The entry holds the first architecture's directory and, as an alternative requirement,
        // the hash of the second's. Exchanging either architecture thus breaks the match.
        entries += sealedCode(helper.c_str(), first.directory, "cdhash H\"" + second.directory.toHex() + '"');
    }

    // Built from the inside out: the seal covers the property list, the code covers both, and the
    // application's entry covers the code. Calling it again overwrites version A and appends
    // another entry for the same path, which counts once the application is signed again.
    void addFramework(const Options& options = {}) {
        const QByteArray list = infoList("Base");
        const QByteArray resources = seal(sealedFile("Resources/Info.plist", list));
        const Code code = executable(options, list, resources);
        write(framework / "A/Base", code.bytes);
        write(framework / "A/Resources/Info.plist", list);
        write(framework / "A/_CodeSignature/CodeResources", resources);
        link(framework / "Current", "A");
        // The target passes through Current, so pointing that link at another version moves this
        // one as well.
        link(frameworkRoot / "Base", "Versions/Current/Base");
        entries += sealedCode(frameworkRoot.c_str(), code.directory);
    }

    // The main executable's bytes for the present `info` and `entries`, without writing them, so
    // that cases can pack several into a universal file. They fit the bundle on disk only if
    // neither member has changed since it was signed.
    QByteArray image(const Options& options) const { return executable(options, info, seal(entries)).bytes; }
    void sign(const Options& options) const { signWithSeal(seal(entries), options); }
    // Writes the property list and the seal together with an executable whose signature covers
    // these very bytes. Taking the seal as an argument lets a case sign one that differs from
    // `entries`.
    void signWithSeal(const QByteArray& resources, const Options& options = {}) const {
        write("Info.plist", info);
        write("_CodeSignature/CodeResources", resources);
        write(program, executable(options, info, resources).bytes);
    }

    Path at(const Path& path) const { return url / "Contents" / path; }
    QByteArray read(const Path& path) const { return QByteArray::fromStdString(contentOf(at(path))); }
    void write(const Path& path, const QByteArray& bytes) const {
        folder.file(at(path), bytes.toStdString());
    }
    void remove(const Path& path) const { std::filesystem::remove_all(at(path)); }
    void copy(const Path& from, const Path& to) const {
        std::filesystem::create_directories(at(to).parent_path());
        std::filesystem::copy(at(from), at(to), std::filesystem::copy_options::recursive);
    }
    void link(const Path& path, const Path& target) const {
        // create_symlink fails on an existing name. remove_all does not follow links, so an old
        // link goes and its target stays.
        remove(path);
        std::filesystem::create_symlink(target, at(path));
    }
    // The content stays identical and readable, only outside the application, so the link alone
    // must cause the refusal.
    void moveBehindLink(const Path& path) const {
        std::filesystem::rename(at(path), folder / "fora");
        link(path, folder / "fora");
    }
    // Changes every occurrence. The cases use texts of equal length, such as "last page" and "lost
    // page", so offsets in the executable stay valid and only the hashed content differs. If
    // `before` is not found, the file stays intact and the case fails by naming a signer.
    void replace(const Path& path, const QByteArray& before, const QByteArray& after) const {
        write(path, read(path).replace(before, after));
    }
};

// The signer's text or, for code that isn't verified, the reason: a case must not pass by another fault.
QString verdict(const Path& url) {
    // Asks twice on purpose: signer() gives the text shown to users, verify() the exact reason.
    // When verify() throws, the text must also be the unverified one, so the two cannot disagree
    // unnoticed.
    QString text = AppAttribution::signer(url);
    try {
        CodeSignature::verify(url, {});
        return text;
    } catch (const CodeSignature::Unverified& failure) {
        EXPECT_EQ(text, unverified);
        return failure.what();
    }
}

// Flipping a single bit leaves the message's lengths and structure readable, so the refusal has to
// come from checking the signature itself.
void alterCmsSignature(Bundle& bundle) {
    QByteArray bytes = bundle.read(program);
    // The message ends in its signature, and only padding follows.
    const auto last = std::find_if(bytes.rbegin(), bytes.rend(), [](char byte) { return byte != 0; });
    *last ^= 1;
    bundle.write(program, bytes);
}

// The seal written here has only the older `files` list with a SHA-1 digest, and it names nothing
// but Resources/text. The helper, the framework and the optional file are removed first because it
// does not list them.
void signInFirstVersion(Bundle& bundle) {
    for (const char* folder : {"Helpers", "Frameworks", "Resources/ca.lproj"})
        bundle.remove(folder);
    bundle.signWithSeal(
        "<plist><dict><key>files</key><dict><key>Resources/text</key><data>" +
        QCryptographicHash::hash("text", QCryptographicHash::Sha1).toBase64() +
        "</data></dict><key>rules</key><dict><key>^Resources/</key><true/></dict></dict></plist>");
}

// Both versions hold the same code, so the application's entry for the framework fits whichever
// one Current names.
void addCurrentVersion(Bundle& bundle) {
    bundle.copy(framework / "A", framework / "B");
    bundle.link(framework / "Current", "B");
}

// The framework's signed files, laid out as an application's.
void addDecoyContents(Bundle& bundle) {
    // Contents becomes a complete signed bundle with the very code that the application's seal
    // expects. A check that looked there first would accept the framework while the code under
    // Versions is something else.
    bundle.copy(framework / "A", frameworkRoot / "Contents");
    bundle.copy(framework / "A/Resources/Info.plist", frameworkRoot / "Contents/Info.plist");
    bundle.copy(framework / "A/Base", frameworkRoot / "Contents/MacOS/Base");
    // Copying the whole version also put the executable directly into Contents, where an
    // application has none.
    bundle.remove(frameworkRoot / "Contents/Base");
}

struct Case {
    const char* name;
    QString expected;
    // A plain function pointer, so entries can be named functions or lambdas that capture nothing.
    void (*change)(Bundle&);
};

// clang-format off
const Case cases[] = {
    {"signed with a certificate", byTeam, [](Bundle&) {}},
    {"SHA-1", byTeam, [](Bundle& b) { b.sign({.digests = Digests::sha1}); }},
    {"two directories", byTeam, [](Bundle& b) { b.sign({.digests = Digests::both}); }},
    {"two directories, listed", byTeam,
     [](Bundle& b) { b.sign({.digests = Digests::both, .vouching = Vouching::list}); }},
    {"universal", byTeam, [](Bundle& b) { b.write(program, universal({b.image({}), b.image({})})); }},
    {"wide universal", byTeam, [](Bundle& b) { b.write(program, universal({b.image({})}, true)); }},
    {"first version of the seal", byTeam, signInFirstVersion},
    {"omitted file added", byTeam, [](Bundle& b) { b.write("Resources/.DS_Store", "x"); }},
    {"receipt added", byTeam, [](Bundle& b) { b.write("_MASReceipt/receipt", "x"); }},
    {"optional file removed", byTeam, [](Bundle& b) { b.remove("Resources/ca.lproj"); }},
    {"sealed name with a byte order mark", byTeam,
     [](Bundle& b) { b.write("\uFEFFnou", "nou"); b.entries += sealedFile("\uFEFFnou", "nou"); b.sign({}); }},
    {"framework of another team's certificate", byTeam,
     [](Bundle& b) { b.addFramework({.unit = "ALTRE12345"}); b.sign({}); }},
    {"framework with two equal versions", byTeam, addCurrentVersion},
    {"framework without its headers", byTeam, [](Bundle& b) { b.link(frameworkRoot / "Headers", "Versions/A/Headers"); }},
    {"framework that was browsed", byTeam,
     [](Bundle& b) { b.write(frameworkRoot / ".DS_Store", "x"); b.write(framework / ".DS_Store", "x"); }},

    {"ad hoc", local, [](Bundle& b) { b.sign(adHoc); }},
    {"ad hoc that claims a team", local, [](Bundle& b) { b.sign({.unit = std::nullopt}); }},
    {"certificate without a team", local, [](Bundle& b) { b.sign({.claimedTeam = ""}); }},
    {"another team's certificate", local, [](Bundle& b) { b.sign({.unit = "ALTRE12345"}); }},

    {"no signature", "unsigned", [](Bundle& b) { b.replace(program, {"\x1D\0\0\0\x10", 5}, {"\x26\0\0\0\x10", 5}); }},
    {"no seal", "not a readable file", [](Bundle& b) { b.remove("_CodeSignature"); }},
    {"script", "not a 64-bit executable", [](Bundle& b) { b.write(program, QByteArray(64, '#')); }},
    {"cut short", "out of bounds", [](Bundle& b) { b.write(program, b.read(program).chopped(4000)); }},
    {"no architecture", "malformed universal file", [](Bundle& b) { b.write(program, universal({})); }},
    {"code page", "page altered", [](Bundle& b) { b.replace(program, "last page", "lost page"); }},
    {"code left out", "code not covered", [](Bundle& b) { b.sign({.uncoveredBytes = 16}); }},
    {"second architecture", "page altered",
     [](Bundle& b) { b.write(program, universal({b.image({}), b.image({}).replace("last page", "lost page")})); }},
    {"ad hoc architecture", "signers differ",
     [](Bundle& b) { b.write(program, universal({b.image(adHoc), b.image({})})); }},
    {"Info.plist", "Info.plist altered", [](Bundle& b) { b.write("Info.plist", b.info + "\n"); }},
    {"requirements", "requirements or entitlements altered",
     [](Bundle& b) { b.replace(program, "requirements", "Requirements"); }},
    {"entitlements", "requirements or entitlements altered",
     [](Bundle& b) { b.replace(program, "entitlements", "Entitlements"); }},

    {"team in the directory", "CMS does not verify",
     [](Bundle& b) { b.replace(program, team + '\0', QByteArray("ALTRE12345") + '\0'); }},
    {"CMS", "CMS does not verify", alterCmsSignature},
    {"stronger directory slipped in", "directory not signed",
     [](Bundle& b) { b.sign({.digests = Digests::both, .vouching = Vouching::none}); }},

    {"resource", "resource altered", [](Bundle& b) { b.write("Resources/text", "test"); }},
    {"resource and seal", "resource seal altered", [](Bundle& b) {
         b.write("Resources/nou", "nou");
         // The new seal lists the added file correctly, but the executable is not signed again and
         // still holds the old seal's digest. The refusal is therefore about the seal, not the
         // file.
         b.write("_CodeSignature/CodeResources", seal(b.entries + sealedFile("Resources/nou", "nou")));
     }},
    {"added file", "resource added", [](Bundle& b) { b.write("Resources/.nou/nou", "nou"); }},
    {"added file, almost omitted", "resource added", [](Bundle& b) { b.write(".DS_Store\n", "nou"); }},
    {"added file, omitted but for a mark", "resource added", [](Bundle& b) { b.write("\uFEFFPkgInfo", "nou"); }},
    {"folder renamed with a mark", "resource added",
     [](Bundle& b) { std::filesystem::rename(b.at("Resources"), b.at("\uFEFFResources")); }},
    {"name that only reads as the sealed one", "resource added",
     [](Bundle& b) { b.write("nou\xff", "nou"); b.entries += sealedFile("nou\uFFFD", "nou"); b.sign({}); }},
    {"removed file", "resource removed", [](Bundle& b) { b.remove("Resources/text"); }},
    {"link", "resource altered", [](Bundle& b) { b.link("Resources/drecera", "/etc/passwd"); }},
    {"resource behind a link", "resource altered", [](Bundle& b) { b.moveBehindLink("Resources/text"); }},
    {"endless rule", "rule too costly", [](Bundle& b) {
         // The sixty letters can be split into "a" and "aa" in about 2.5 million million ways, and
         // the "!" makes each of them fail, so a backtracking matcher would practically never
         // finish.
         b.write(std::string(60, 'a') + "!", "");
         // The rule is properly signed, so nothing but its cost can lead to the refusal.
         b.signWithSeal(seal(b.entries, "<key>^(a|aa)+$</key><true/>"));
     }},

    {"framework's code", "page altered", [](Bundle& b) { b.replace(framework / "A/Base", "last page", "lost page"); }},
    {"framework's resources", "resource added", [](Bundle& b) { b.write(framework / "A/nou", "nou"); }},
    {"framework's other version", "page altered",
     [](Bundle& b) { addCurrentVersion(b); b.replace(framework / "A/Base", "last page", "lost page"); }},
    {"framework's other version, signed anew", "versions differ",
     [](Bundle& b) { b.copy(framework / "A", framework / "B"); b.addFramework(adHoc); b.link(framework / "Current", "B"); }},
    {"decoy beside the versions", "unsealed framework root",
     [](Bundle& b) { addDecoyContents(b); b.write(framework / "A/Base", "other"); }},
    {"decoy in place of the versions", "not a readable file", [](Bundle& b) {
         addDecoyContents(b);
         b.remove(framework);
         // Base is a link whose target went with Versions. It has to go before the write, which
         // would otherwise follow it instead of making a plain file.
         b.remove(frameworkRoot / "Base");
         b.write(frameworkRoot / "Base", "other");
     }},
    {"file in place of the framework's link", "unsealed framework root",
     [](Bundle& b) { b.remove(frameworkRoot / "Base"); b.write(frameworkRoot / "Base", "other"); }},
    {"framework's link leads out", "unsealed framework root",
     [](Bundle& b) { b.link(frameworkRoot / "Base", "Versions/../../Base"); }},
    {"framework's link to an unsealed file", "unsealed framework root",
     [](Bundle& b) { b.link(frameworkRoot / "Base", "Versions/A/_CodeSignature/Base"); }},
    {"helper", "nested code replaced", [](Bundle& b) { b.write(helper, executable({}).bytes); }},
    {"one of the helper's architectures", "nested code replaced", [](Bundle& b) {
         // The first architecture is built as in addHelper and only the second differs, so
         // comparing the first alone would let this helper pass.
         const Code other = executable({.unit = std::nullopt, .lastPage = "other"});
         b.write(helper, universal({executable(adHoc).bytes, other.bytes}));
     }},

    {"executable's name is a path", "not a plain name", [](Bundle& b) { b.info = infoList("../MacOS/Eina"); b.sign({}); }},
    {"framework's version is a path", "not a plain name", [](Bundle& b) { b.link(framework / "Current", "../Versions/A"); }},
    {"executable behind a link", "not a readable file", [](Bundle& b) { b.moveBehindLink(program); }},
    {"its folder behind a link", "not a readable file", [](Bundle& b) { b.moveBehindLink("MacOS"); }},
    {"executable is a pipe", "not a readable file", [](Bundle& b) { b.remove(program); ::mkfifo(b.at(program).c_str(), 0600); }},
};
// clang-format on

TEST(AppAttribution, OnlyAnIntactBundleNamesItsSigner) {
    for (const Case& each : cases) {
        // A new bundle for every case keeps one change from reaching the next.
        Bundle bundle;
        each.change(bundle);
        EXPECT_EQ(verdict(bundle.url), each.expected) << each.name;
    }
}

TEST(AppAttribution, AMissingBundleOrAStoppedCheckIsUnverified) {
    const Bundle bundle;
    std::stop_source stop;
    // Stopped before it begins, the check of an intact bundle has to end as unverified rather than
    // name a signer it never confirmed.
    stop.request_stop();
    EXPECT_EQ(AppAttribution::signer(bundle.url, stop.get_token()), unverified);
    EXPECT_EQ(AppAttribution::signer(bundle.folder / "Absent.app"), unverified);
}

TEST(AppAttribution, ChecksThePagesThatALinkerSigned) {
    const TemporaryFolder folder;
    // The mark lies at least 30000 bytes into the linked file, past the first page even with pages
    // of 16 KiB, so finding its change takes a check of later pages too. The source includes no
    // headers, so compiling for macOS needs none of its files.
    const Path source = folder.file("main.c", "char text[40000] = {[30000] = 'm', 'a', 'r', 'c', 'a'};"
                                              "int main(void) { return text[0]; }");
    const Path object = folder / "main.o", linked = folder / "main";
    ASSERT_EQ(QProcess::execute(
                  "clang", {"-target", "arm64-apple-macos11", "-c", source.c_str(), "-o", object.c_str()}),
              0);
    // The flag decides whether the linker signs the result. Both calls write to `linked`, so the
    // second replaces the signed file.
    const auto link = [&](const char* signing) {
        return QProcess::execute("lld", {"-flavor", "darwin", "-arch", "arm64", "-platform_version", "macos",
                                         "11.0", "11.0", signing, object.c_str(), "-o", linked.c_str()});
    };

    ASSERT_EQ(link("-adhoc_codesign"), 0);
    // A lone executable is accepted as well as a bundle; an ad hoc signature has no team to name.
    EXPECT_EQ(verdict(linked), local);
    // The replacement is as long as the mark, so the layout is kept and only the page's digest no
    // longer fits.
    const QByteArray altered = QByteArray::fromStdString(contentOf(linked)).replace("marca", "Marca");
    EXPECT_EQ(verdict(folder.file("altered", altered.toStdString())), "page altered");
    ASSERT_EQ(link("-no_adhoc_codesign"), 0);
    EXPECT_EQ(verdict(linked), "unsigned");
}

} // namespace
} // namespace nelm
