#include "Desktop/FileDialogPanels.h"

#include "support/TemporaryFolder.h"
#include "support/Waiting.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeView>

#include <gmock/gmock.h>

namespace nelm {
namespace {

// Acts on the next dialog, and cancels it if that doesn't close it.
void onceShown(std::function<void(QFileDialog&)> act) {
    QTimer::singleShot(0, [act = std::move(act)] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        act(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
}

QPushButton* button(QFileDialog& dialog, QDialogButtonBox::StandardButton which) {
    return dialog.findChild<QDialogButtonBox*>()->button(which);
}

void confirm(QFileDialog& dialog) {
    const bool saves = dialog.acceptMode() == QFileDialog::AcceptSave;
    QTest::mouseClick(button(dialog, saves ? QDialogButtonBox::Save : QDialogButtonBox::Open),
                      Qt::LeftButton);
}

void typeAndConfirm(const Path& name) {
    onceShown([name](QFileDialog& dialog) {
        dialog.findChild<QLineEdit*>("fileNameEdit")->setText(name.c_str());
        confirm(dialog);
    });
}

// Clicks the folder's only entry, and then confirms it or opens it.
void pickOnlyEntry(bool opens) {
    onceShown([opens](QFileDialog& dialog) {
        dialog.setViewMode(QFileDialog::Detail);
        auto* view = dialog.findChild<QTreeView*>("treeView");
        ASSERT_TRUE(waitUntil([&] { return view->model()->rowCount(view->rootIndex()) == 1; }));
        const QPoint entry = view->visualRect(view->model()->index(0, 0, view->rootIndex())).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, entry);
        if (opens)
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, entry);
        else
            confirm(dialog);
    });
}

TEST(FileDialogPanels, MarkInvisibleCharactersInTheirLists) {
    onceShown([](QFileDialog& dialog) {
        for (const char* list : {"listView", "treeView"}) {
            const auto* view = dialog.findChild<QAbstractItemView*>(list);
            const auto* names = qobject_cast<QStyledItemDelegate*>(view->itemDelegateForColumn(0));
            ASSERT_TRUE(names) << list;
            EXPECT_EQ(names->displayText("te\u200Bsi", {}), "te\uFFFDsi");
        }
    });
    FileDialogPanels().open({.canChooseFiles = true});
}

TEST(FileDialogPanels, ChooseTheRootWithoutEnteringAFolder) {
    onceShown([](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Accés");
        EXPECT_EQ(button(dialog, QDialogButtonBox::Open)->text(), "Autoritza");
        EXPECT_THAT(button(dialog, QDialogButtonBox::Cancel)->text().remove('&').toStdString(),
                    testing::StartsWith("Cancel·la"));
        EXPECT_TRUE(std::ranges::any_of(dialog.findChildren<QLabel*>(), [](const QLabel* label) {
            return label->isVisible() && label->text() == "Aquest és el disc.";
        }));
        confirm(dialog);
    });
    EXPECT_EQ(FileDialogPanels().open({"Accés", "Autoritza", "Aquest és el disc.", "/"}), Path("/"));
}

TEST(FileDialogPanels, ResolveLinksAndRefuseAFileForAFolder) {
    const TemporaryFolder folder;
    create_directory_symlink(folder.folder("Àlbum"), folder / "link");
    typeAndConfirm("link");
    EXPECT_EQ(FileDialogPanels().open({.startFolder = folder.path()}), folder / "Àlbum");

    typeAndConfirm(folder.file("file"));
    EXPECT_EQ(FileDialogPanels().open({}), std::nullopt);
}

TEST(FileDialogPanels, StartAtHomeForAMissingFolderAndCannotDeleteAnything) {
    onceShown([](QFileDialog& dialog) {
        EXPECT_EQ(dialog.directory().path(), QDir::homePath());
        EXPECT_TRUE(dialog.findChild<QFileSystemModel*>()->isReadOnly());
    });
    EXPECT_EQ(FileDialogPanels().open({.startFolder = "/no/such/folder"}), std::nullopt);
}

TEST(FileDialogPanels, ChooseAFileAFolderOrAWholeApplication) {
    const TemporaryFolder folder;
    const std::pair<Path, bool> cases[]{{folder.file("a/file"), false},
                                        {folder.file("b/file"), true},
                                        {folder.folder("c/folder"), false},
                                        {folder.folder("d/Ona.app/Contents").parent_path(), true}};
    for (const auto& [item, opens] : cases) {
        pickOnlyEntry(opens);
        EXPECT_EQ(FileDialogPanels().open({.startFolder = item.parent_path(), .canChooseFiles = true}), item);
    }
}

TEST(FileDialogPanels, ProposeANameToSaveAndKeepItsType) {
    const Panels::SaveOptions options{"informe.html", "text/html"};
    const Path home = QDir::home().canonicalPath().toStdString();
    onceShown(confirm);
    EXPECT_EQ(FileDialogPanels().save(options), home / "informe.html");

    typeAndConfirm("altre");
    EXPECT_EQ(FileDialogPanels().save(options), home / "altre.html");
}

} // namespace
} // namespace nelm
