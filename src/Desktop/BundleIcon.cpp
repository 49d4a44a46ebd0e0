#include "Desktop/BundleIcon.h"

#include "Platform/PropertyList.h"
#include "Platform/StoredFile.h"

#include <QBuffer>
#include <QCache>
#include <QImageReader>

#include <algorithm>

namespace nelm::BundleIcon {
namespace {

constexpr qsizetype maximumInfoBytes = 1'000'000;
constexpr qsizetype maximumIconBytes = 16'000'000;
constexpr int maximumVariants = 16;
constexpr int maximumCachedIcons = 500;

std::optional<Path> iconFile(const Path& bundle) {
    const auto bytes = StoredFile::read(bundle / "Contents/Info.plist", maximumInfoBytes);
    const auto info = bytes ? PropertyList::parse(*bytes) : std::nullopt;
    QString name = info ? info->toMap().value("CFBundleIconFile").toString() : QString();
    // The bundle chooses the name, so it must not lead out of the bundle.
    if (name.isEmpty() || name.contains('/'))
        return std::nullopt;
    if (!name.endsWith(".icns") && !name.endsWith(".png"))
        name += ".icns";
    return bundle / "Contents/Resources" / name.toStdString();
}

QImage decode(const Path& file, int side) {
    QBuffer content;
    content.setData(StoredFile::read(file, maximumIconBytes).value_or(QByteArray()));
    QImageReader reader(&content, file.extension() == ".png" ? "png" : "icns");
    reader.setAutoDetectImageFormat(false);

    // One file holds the icon in several sizes: the first that is large enough will do.
    QImage best;
    const int variants = std::clamp(reader.imageCount(), 1, maximumVariants);
    for (int index = 0; index < variants && best.width() < side; ++index) {
        reader.jumpToImage(index);
        if (const QImage variant = reader.read(); variant.width() > best.width())
            best = variant;
    }
    return best.isNull() ? best : best.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

QImage read(const Path& bundle, int side) {
    const auto file = iconFile(bundle);
    if (!file)
        return {};

    // A list asks again each time a row comes into view.
    thread_local QCache<QByteArray, QImage> cache(maximumCachedIcons);
    std::error_code ignored;
    const auto modified = std::filesystem::last_write_time(*file, ignored).time_since_epoch().count();
    const QByteArray key = QByteArray::number(side) + ' ' + QByteArray::number(modified) + file->c_str();
    if (!cache.contains(key))
        cache.insert(key, new QImage(decode(*file, side)));
    return *cache.object(key);
}

} // namespace nelm::BundleIcon
