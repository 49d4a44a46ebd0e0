/*
 * Builds a bundle step by step in a temporary folder and reads its icon after each change of the
 * name in Info.plist.
 */
#include "Desktop/BundleIcon.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace nelm {
namespace {

TEST(BundleIcon, IsTheImageThatTheBundleNamesAmongItsOwnResources) {
    const TemporaryFolder bundle;
    const auto iconNamed = [&](const std::string& name) {
        bundle.file("Contents/Info.plist",
                    "<plist><dict><key>CFBundleIconFile</key><string>" + name + "</string></dict></plist>");
        return BundleIcon::read(bundle.path(), 48);
    };
    // There is no Info.plist yet, which must give a null image.
    EXPECT_TRUE(BundleIcon::read(bundle.path(), 48).isNull());

    QImage image(128, 128, QImage::Format_ARGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save((bundle.folder("Contents/Resources") / "Icon.icns").c_str()));
    bundle.file("Contents/Resources/Damaged.icns", "icns and nothing more");

    EXPECT_EQ(iconNamed("Icon").size(), QSize(48, 48));
    EXPECT_EQ(iconNamed("Icon.icns").pixelColor(24, 24), QColor(Qt::red));
    // The last name leads to the intact image, but by way of a parent folder, and is refused all
    // the same.
    for (const char* name : {"Damaged", "Missing", "../Resources/Icon"})
        EXPECT_TRUE(iconNamed(name).isNull()) << name;
}

} // namespace
} // namespace nelm
