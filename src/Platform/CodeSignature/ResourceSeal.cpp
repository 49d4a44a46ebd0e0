#include "Platform/CodeSignature/ResourceSeal.h"

#include "Platform/Cancelled.h"
#include "Platform/CodeSignature/FileRange.h"
#include "Platform/CodeSignature/Unverified.h"
#include "Platform/FolderWalk.h"
#include "Platform/PropertyList.h"
#include "Platform/Utf8.h"

#include <QRegularExpression>

#include <algorithm>

namespace nelm::CodeSignature::ResourceSeal {
namespace {

constexpr qsizetype maximumRules = 256;
constexpr qsizetype maximumPatternLength = 4096;

// Says which paths the seal covers: of the patterns that match, the heaviest decides.
class Rules {
public:
    explicit Rules(const QVariantMap& rules) {
        require(!rules.isEmpty() && rules.size() <= maximumRules, "malformed seal");
        for (const auto& [pattern, value] : rules.asKeyValueRange()) {
            const QVariantMap options = value.toMap();
            rules_.push_back({compiled(pattern), options.value("weight", 1).toDouble(),
                              options.value("omit").toBool() || value == QVariant(false)});
        }
    }

    bool cover(const QString& path) const {
        const Rule* heaviest = nullptr;
        for (const Rule& rule : rules_) {
            const QRegularExpressionMatch match = rule.pattern.match(path);
            require(match.isValid(), "rule too costly");
            if (match.hasMatch() && (!heaviest || rule.weight > heaviest->weight))
                heaviest = &rule;
        }
        return heaviest && !heaviest->omits;
    }

private:
    struct Rule {
        QRegularExpression pattern;
        double weight = 0;
        bool omits = false;
    };

    // A line break is an ordinary character in a name, and a hostile pattern must not backtrack for ever.
    static QRegularExpression compiled(const QString& pattern) {
        require(pattern.size() <= maximumPatternLength, "malformed seal");
        QRegularExpression expression("(*NUL)(*NO_JIT)(*LIMIT_MATCH=100000)(?:" + pattern + ")");
        require(expression.isValid(), "malformed seal");
        return expression;
    }

    std::vector<Rule> rules_;
};

// The signature itself, and what is attached after signing: the notary's ticket and the store's receipt.
bool isOutsideSeal(const QString& path) {
    return path == u"_CodeSignature" || path == u"CodeResources" || path == u"_MASReceipt";
}

// An entry with nothing more to say is just its SHA-1 digest.
QVariantMap detailsOf(const QVariant& entry) {
    return entry.typeId() == QMetaType::QByteArray ? QVariantMap{{"hash", entry}} : entry.toMap();
}

bool matches(const FolderWalk::Entry& entry, const FileStatus& status, const QVariantMap& sealed,
             const std::stop_token& stop) {
    if (sealed.contains("symlink"))
        return status.isSymbolicLink() && std::filesystem::read_symlink(entry.path).native() ==
                                              sealed["symlink"].toString().toStdString();
    if (!status.isRegularFile())
        return false;
    const bool strong = sealed.contains("hash2");
    return FileRange(entry.path).digest(strong ? Digest::Algorithm::sha256 : Digest::Algorithm::sha1, stop) ==
           sealed[strong ? "hash2" : "hash"].toByteArray();
}

} // namespace

std::vector<NestedCode> verify(const QByteArray& seal, const Path& root, const Path& executable,
                               const std::stop_token& stop) {
    const QVariantMap list = PropertyList::parse(seal).value_or(QVariant()).toMap();
    // The first version of the format knows neither links nor nested code.
    const bool isFirstVersion = !list.contains("files2");
    const Rules rules(list[isFirstVersion ? "rules" : "rules2"].toMap());
    QVariantMap unseen = list[isFirstVersion ? "files" : "files2"].toMap();

    // The disk is walked and the seal only looked up, so no path in the seal is ever opened.
    FolderWalk walk(root, FolderWalk::Hidden::include,
                    [](const std::string&) { throw Unverified("unreadable folder"); });
    require(static_cast<bool>(walk), "unreadable folder");
    std::vector<NestedCode> nested;
    while (const FolderWalk::Entry* entry = walk.next()) {
        throwIfCancelled(stop);
        const std::string relative = entry->path.substr(root.native().size() + 1);
        const QString path = Utf8::decode(relative);
        if (isOutsideSeal(path) || entry->path == executable.native())
            continue;
        if (!entry->status)
            throw Unverified("unreadable resource");

        // A name that isn't UTF-8 is in no seal, however it reads.
        const QVariantMap sealed = detailsOf(path.toStdString() == relative ? unseen.take(path) : QVariant());
        if (sealed.contains("cdhash"))
            nested.push_back({entry->path, sealed["cdhash"].toByteArray(), sealed["requirement"].toString()});
        else if (!sealed.isEmpty())
            require(matches(*entry, *entry->status, sealed, stop), "resource altered");
        else if (entry->status->isDirectory())
            walk.enter();
        else
            require(!rules.cover(path) || (isFirstVersion && entry->status->isSymbolicLink()),
                    "resource added");
    }

    const auto isOptional = [](const QVariant& entry) { return detailsOf(entry).value("optional").toBool(); };
    require(std::ranges::all_of(std::as_const(unseen), isOptional), "resource removed");
    return nested;
}

} // namespace nelm::CodeSignature::ResourceSeal
