/*
 * Finds a variable by scanning the lines of a small file as text; no shell runs, and nothing is
 * expanded.
 */
#include "Platform/ShellVariables.h"

#include "Platform/StoredFile.h"

#include <QRegularExpression>

namespace nelm::ShellVariables {
namespace {

constexpr qsizetype maximumFileBytes = 65'536;

QString unquoted(QString value) {
    const auto isWrappedIn = [&](QChar quote) {
        return value.size() >= 2 && value.startsWith(quote) && value.endsWith(quote);
    };
    if (isWrappedIn('\''))
        return value.sliced(1).chopped(1);
    if (isWrappedIn('"'))
        value = value.sliced(1).chopped(1);
    // Drops a backslash only before another backslash, a double quote, a dollar sign or a
    // backquote: a\$b becomes a$b, while a\n stays. Single-quoted text has already returned with
    // its backslashes, as in a shell.
    return value.replace(QRegularExpression(R"(\\([\\"$`]))"), R"(\1)");
}

} // namespace

std::optional<QString> read(const Path& file, const QString& name) {
    const auto content = QString::fromUtf8(StoredFile::read(file, maximumFileBytes).value_or(QByteArray()));
    std::optional<QString> value;
    // Goes on after a match, so a later assignment wins. Only the first equals sign separates:
    // A=b=c gives b=c.
    for (const QString& line : content.split('\n'))
        if (line.trimmed().startsWith(name + '='))
            value = unquoted(line.section('=', 1).trimmed());
    return value;
}

} // namespace nelm::ShellVariables
