/*
 * Gives the file screens their shared icon, reveal button, Library request and folder review.
 */
#include "Views/InspectionViews/ItemControls.h"

#include "DesignSystem/DesignSystem.h"
#include "Desktop/BundleIcon.h"
#include "Desktop/Workspace.h"

namespace nelm {

View ApplicationIcon(const Path& bundle, int side) {
    // Twice the size, for dense screens.
    const QImage image = BundleIcon::read(bundle, 2 * side);
    // A null image becomes an empty QIcon, so no pixmap is made from it.
    return FileIcon(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)), side);
}

View RevealButton(const QString& title, const Path& url) {
    return Button(title, [url] { Workspace::reveal(url); });
}

SharedFolder askForLibrary(const Environment& env, const QString& message) {
    const auto url = env.panels.open({.message = message, .startFolder = env.live.home() / "Library"});
    // Each accepted request makes a new ScopedFolder, released when the last holder of the pointer
    // lets go.
    return url ? std::make_shared<const ScopedFolder>(*url) : nullptr;
}

AnalysisKind reviewKind(const RealItem& item) {
    return item.isApplication ? AnalysisKind::applications : AnalysisKind::folder;
}

void reviewFolder(const Environment& env, const RealItem& item) {
    // The scan covers the parent folder, not the item: /Applications/Foo.app leads to a scan of
    // /Applications, without a cache owner and with the current exclusions.
    env.live.analyze(item.url.parent_path(), reviewKind(item), std::nullopt, env.work.exclusions());
    env.navigation.setSelection(item.isApplication ? Section::applications : Section::cleanup);
}

} // namespace nelm
