#include "ViewModels/PathText.h"

namespace nelm::PathText {
namespace {

constexpr QLatin1StringView scheme("file://");

} // namespace

QString encode(const Path& url) {
    QString text = QString::fromStdString(url.native());
    if (url.is_absolute() && text.toStdString() == url.native())
        return text;
    return scheme + QString::fromLatin1(QByteArray::fromStdString(url.native()).toPercentEncoding("/"));
}

Path decode(const QString& text) {
    if (!text.startsWith(scheme))
        return text.toStdString();
    return QByteArray::fromPercentEncoding(text.sliced(scheme.size()).toUtf8()).toStdString();
}

} // namespace nelm::PathText
