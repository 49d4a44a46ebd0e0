/*
 * Turns paths into text and back, using a file URL where plain text would lose bytes.
 */
#include "ViewModels/PathText.h"

#include "Platform/Files.h"

namespace nelm::PathText {
namespace {

constexpr QLatin1StringView scheme("file://");

} // namespace

QString encode(const Path& url) {
    QString text = QString::fromStdString(url.native());
    // Invalid UTF-8 turns into replacement characters, so the bytes differ after the round trip.
    if (url.is_absolute() && text.toStdString() == url.native())
        return text;
    return QString::fromLatin1(Files::address(url));
}

Path decode(const QString& text) {
    if (!text.startsWith(scheme))
        return text.toStdString();
    return QByteArray::fromPercentEncoding(text.sliced(scheme.size()).toUtf8()).toStdString();
}

} // namespace nelm::PathText
