/*
 * Looks for the files an application keeps in a Library folder, and for caches whose application
 * is no longer installed. A temporary folder is passed as the home, and the tests plant links,
 * foreign libraries and odd names in it to see what is listed, left out or refused.
 */
#include "Services/AdvancedAnalysis/RelatedInspector.h"

#include "support/Maintenance.h"
#include "support/TemporaryFolder.h"

#include <gmock/gmock.h>

namespace nelm {
namespace {

using testing::_;
using testing::ElementsAre;
using testing::FieldsAre;

class RelatedInspectorTest : public testing::Test {
protected:
    auto inspect(const Path& url, const QString& bundleID = "org.example.tool") const {
        return RelatedInspector::inspect(url, bundleID, {}, home.path());
    }
    auto remnants(const Path& url) const {
        return RelatedInspector::remnants(url, {"org.example.installed"}, {}, home.path());
    }

    TemporaryFolder home;
    // Declared after `home`, which it needs: members are initialised in the order of their
    // declaration.
    Path library = home.folder("Library");
};

TEST_F(RelatedInspectorTest, ListsThePlacesOfAnApplicationThatNoLinkLeadsTo) {
    const Path preferences = home.file("Library/Preferences/org.example.tool.plist", "123");
    const Path cache = home.folder("Library/Caches/org.example.tool");
    home.file(cache / "a", "12345");
    // Counts although it is hidden and nested: 5 + 2 bytes make the 7 expected for the cache.
    home.file(cache / "b/.c", "12");
    create_symlink(cache, home.folder("Library/Containers") / "org.example.tool");
    // Here the parent folder is the link, so `Application Support/org.example.tool` exists but
    // leads to the cache. Listing it would offer the same folder twice.
    create_symlink(cache.parent_path(), library / "Application Support");

    EXPECT_THAT(inspect(library / "../Library/"), ElementsAre(FieldsAre(preferences, "Preferències", 3, _),
                                                              FieldsAre(cache, "Memòries cau", 7, _)));
}

TEST_F(RelatedInspectorTest, RefusesOtherLibrariesLinksAndBadIdentifiers) {
    const Refusal refused = MaintenanceError::protected_;
    const Path copy = home.folder("copy/Library/Caches").parent_path();
    // Appended to a folder such as Library/Caches, this identifier would lead to `copy`, which
    // exists, so the refusal can't come from a missing path.
    EXPECT_EQ(refusalOf([&] { inspect(library, "../../copy"); }), refused);
    EXPECT_EQ(refusalOf([&] { inspect(copy); }), refused);
    EXPECT_EQ(refusalOf([&] { remnants(copy); }), refused);
    // There is no Caches folder yet, which is reported as a system error and not as a refusal.
    EXPECT_THROW(remnants(library), std::system_error);

    create_symlink(copy / "Caches", library / "Caches");
    EXPECT_EQ(refusalOf([&] { remnants(library); }), refused);
    // Removes the link `Caches` itself and not what it points to, so `copy` is still there for the
    // next link.
    remove_all(library);
    create_symlink(copy, library);
    EXPECT_EQ(refusalOf([&] { inspect(library); }), refused);
    EXPECT_EQ(refusalOf([&] { remnants(library); }), refused);
}

TEST_F(RelatedInspectorTest, FindsRemnantsAmongTheFirstTwoThousandCaches) {
    const Path caches = library / "Caches";
    for (const char* name : {"org.example.tool", "Tool-2.beta", "org.example.installed", "com.apple.Safari",
                             "MyCache", "a..b", "app.", "café.app"})
        home.folder(caches / name);
    create_symlink(caches / "MyCache", caches / "org.example.link");
    // Left out are the installed one, Apple's, names without two proper parts or with other
    // letters, and the link. The sizes are empty, and capitals sort before small letters.
    EXPECT_THAT(remnants(library),
                ElementsAre(FieldsAre(caches / "Tool-2.beta", "Possible resta", std::nullopt, _),
                            FieldsAre(caches / "org.example.tool", "Possible resta", std::nullopt, _)));

    for (int index = 0; index < 1'999; ++index)
        home.file(caches / std::to_string(index), "");
    // With the 1,999 numbered files this makes 2,000 names. Digits sort before `A`, and `A.last`
    // before `Tool-2.beta`, so it is the last one looked at and the earlier finds drop out.
    home.folder(caches / "A.last");
    EXPECT_THAT(remnants(library), ElementsAre(FieldsAre(caches / "A.last", _, _, _)));
}

} // namespace
} // namespace nelm
