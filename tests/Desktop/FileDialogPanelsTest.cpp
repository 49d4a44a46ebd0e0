/*
 * Drives real file dialogs the way a user would and compares what open() and save() return. Both
 * calls block while their dialog is shown, so each test first queues its actions with onceShown()
 * or a helper built on it, and then makes the call. The queued action finds the dialog as the
 * active modal widget, and reaches the parts inside by Qt's own object names. Expectations about
 * the dialog run inside the action, those about the result after the call.
 */
#include "Desktop/FileDialogPanels.h"

#include "support/TemporaryFolder.h"
#include "support/Waiting.h"

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeView>

#include <gmock/gmock.h>

namespace nelm {
namespace {

// Acts on the next dialog, and cancels it if that doesn't close it.
void onceShown(std::function<void(QFileDialog&)> act) {
    // The timer can't fire before events are processed, which happens once open() or save() runs
    // its dialog. Queue the action before that call, and let it capture by reference only what
    // outlives the call.
    QTimer::singleShot(0, [act = std::move(act)] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        act(*dialog);
        // A failed ASSERT in the action merely returns from it. Without this the dialog would then
        // stay open and the blocked call would never return.
        if (dialog->isVisible())
            dialog->reject();
    });
}

QPushButton* button(QFileDialog& dialog, QDialogButtonBox::StandardButton which) {
    return dialog.findChild<QDialogButtonBox*>()->button(which);
}

void confirm(QFileDialog& dialog) {
    // The accepting button is looked up by its standard role, which depends on the mode, and not
    // by its text, which the options can change.
    const bool saves = dialog.acceptMode() == QFileDialog::AcceptSave;
    QTest::mouseClick(button(dialog, saves ? QDialogButtonBox::Save : QDialogButtonBox::Open),
                      Qt::LeftButton);
}

void typeAndConfirm(const Path& name) {
    // The name is captured by value because the action runs after this function has returned.
    onceShown([name](QFileDialog& dialog) {
        dialog.findChild<QLineEdit*>("fileNameEdit")->setText(name.c_str());
        confirm(dialog);
    });
}

// Clicks each of the items, which are all that their folder holds, and then confirms the last or opens it.
void pick(const std::vector<Path>& items, bool opens) {
    onceShown([items, opens](QFileDialog& dialog) {
        dialog.setViewMode(QFileDialog::Detail);
        auto* view = dialog.findChild<QTreeView*>("treeView");
        const auto* files = dialog.findChild<QFileSystemModel*>();
        // The model reads folders in the background, so an entry has no place to click until its
        // row has arrived. The count must match exactly, which is why the folder may hold nothing
        // but the given items.
        ASSERT_TRUE(waitUntil([&] { return files->rowCount(view->rootIndex()) == std::ssize(items); }));
        QPoint entry;
        for (const Path& item : items) {
            // visualRect() is in the coordinates of the viewport, so the clicks go there and not
            // to the view itself.
            entry = view->visualRect(files->index(item.c_str())).center();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, entry);
        }
        if (opens)
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, entry);
        else
            confirm(dialog);
    });
}

TEST(FileDialogPanels, MarkInvisibleCharactersInTheirLists) {
    onceShown([](QFileDialog& dialog) {
        const std::pair<const char*, const QAbstractItemDelegate*> lists[] = {
            {"listView", dialog.findChild<QAbstractItemView*>("listView")->itemDelegateForColumn(0)},
            {"treeView", dialog.findChild<QAbstractItemView*>("treeView")->itemDelegateForColumn(0)},
            {"lookInCombo", dialog.findChild<QComboBox*>("lookInCombo")->itemDelegate()},
            {"completer", dialog.findChild<QCompleter*>()->popup()->itemDelegate()},
        };
        for (const auto& [list, delegate] : lists) {
            const auto* names = qobject_cast<const QStyledItemDelegate*>(delegate);
            ASSERT_TRUE(names) << list;
            EXPECT_EQ(names->displayText("factura\u202Efdp", {}), "factura\uFFFDfdp") << list;
        }
    });
    FileDialogPanels().open({.canChooseFiles = true});
}

TEST(FileDialogPanels, ChooseTheRootWithoutEnteringAFolder) {
    onceShown([](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Accés");
        EXPECT_EQ(button(dialog, QDialogButtonBox::Open)->text(), "Autoritza");
        // The ampersand that marks a keyboard shortcut may be part of the text, so it is removed
        // before comparing.
        EXPECT_THAT(button(dialog, QDialogButtonBox::Cancel)->text().remove('&').toStdString(),
                    testing::StartsWith("Cancel·la"));
        EXPECT_TRUE(std::ranges::any_of(dialog.findChildren<QLabel*>(), [](const QLabel* label) {
            return label->isVisible() && label->text() == "Aquest és el disc.";
        }));
        // Nothing is selected or typed here, so the start folder itself has to be the answer.
        confirm(dialog);
    });
    EXPECT_EQ(FileDialogPanels().open({"Accés", "Autoritza", "Aquest és el disc.", "/"}), Path("/"));
}

TEST(FileDialogPanels, ResolveLinksAndRefuseAFileForAFolder) {
    const TemporaryFolder folder;
    create_directory_symlink(folder.folder("Àlbum"), folder / "link");
    typeAndConfirm("link");
    // The result is the folder that the link leads to, not the path of the link.
    EXPECT_EQ(FileDialogPanels().open({.startFolder = folder.path()}), folder / "Àlbum");

    // Without canChooseFiles the path of a file gives no result, even though the file exists.
    typeAndConfirm(folder.file("file"));
    EXPECT_EQ(FileDialogPanels().open({}), std::nullopt);
}

// Typed key by key into the field, which a desktop may leave without the focus while it offers names, as the
// dialog selects each folder on the way.
TEST(FileDialogPanels, ChooseTheFolderWhosePathWasTypedWhereverTheDialogStarts) {
    const TemporaryFolder folder;
    const Path typed = folder.folder("u/Downloads");
    // Starts once in the parent of the typed folder and once a level higher, so that the dialog
    // passes through a different number of folders on the way.
    for (const Path& start : {folder / "u", folder.path()}) {
        for (const bool canChooseFiles : {false, true}) {
            onceShown([&](QFileDialog& dialog) {
                dialog.activateWindow();
                // Focus takes effect only in an active window, and the steps below depend on it.
                ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
                auto* field = dialog.findChild<QLineEdit*>("fileNameEdit");
                const QString path = typed.c_str();
                const qsizetype parentEnd = path.lastIndexOf('/');
                field->setFocus();
                // For a path ending in "/u/Downloads", everything up to "/u" is typed with the
                // focus and "/Downloads" without it. keyClicks() sends the keys straight to the
                // field, so they arrive either way.
                QTest::keyClicks(field, path.left(parentEnd));
                field->clearFocus();
                QTest::keyClicks(field, path.mid(parentEnd));
                field->setFocus();
                QTest::keyClick(field, Qt::Key_Return);
            });
            EXPECT_EQ(FileDialogPanels().open({.startFolder = start, .canChooseFiles = canChooseFiles}),
                      typed)
                << start << ' ' << canChooseFiles;
        }
    }

    // What is picked in the list afterwards is chosen instead.
    const Path picked = folder.folder("u/Music");
    onceShown([&](QFileDialog& dialog) {
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        auto* field = dialog.findChild<QLineEdit*>("fileNameEdit");
        field->setFocus();
        // The typed path is left unconfirmed, so it is still in the field when the list is
        // clicked.
        QTest::keyClicks(field, typed.c_str());
        dialog.setViewMode(QFileDialog::Detail);
        auto* view = dialog.findChild<QTreeView*>("treeView");
        const auto* files = dialog.findChild<QFileSystemModel*>();
        // The two rows are Downloads and Music.
        ASSERT_TRUE(waitUntil([&] { return files->rowCount(view->rootIndex()) == 2; }));
        view->setFocus();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(files->index(picked.c_str())).center());
        confirm(dialog);
    });
    EXPECT_EQ(FileDialogPanels().open({.startFolder = folder / "u"}), picked);
}

TEST(FileDialogPanels, StartAtHomeForAMissingFolderAndCannotDeleteAnything) {
    onceShown([](QFileDialog& dialog) {
        EXPECT_EQ(dialog.directory().path(), QDir::homePath());
        // A read-only model refuses to rename or delete files, whichever part of the dialog asks
        // for it.
        EXPECT_TRUE(dialog.findChild<QFileSystemModel*>()->isReadOnly());
    });
    EXPECT_EQ(FileDialogPanels().open({.startFolder = "/no/such/folder"}), std::nullopt);
}

TEST(FileDialogPanels, ChooseAFileAFolderOrAWholeApplication) {
    const TemporaryFolder folder;
    // The flag tells whether the last item is double-clicked or confirmed with the button. Each
    // case has a parent folder of its own, as pick() waits for an exact number of rows.
    // Double-clicking an application must choose it rather than enter it, and of two items clicked
    // in turn the last one counts.
    const std::pair<std::vector<Path>, bool> cases[]{
        {{folder.file("a/file")}, false},
        {{folder.file("b/file")}, true},
        {{folder.folder("c/folder")}, false},
        {{folder.folder("d/Ona.app/Contents").parent_path()}, true},
        {{folder.file("e/notes.txt"), folder.folder("e/Eina.app")}, true},
    };
    for (const auto& [items, opens] : cases) {
        pick(items, opens);
        const Path item = items.back();
        EXPECT_EQ(FileDialogPanels().open({.startFolder = item.parent_path(), .canChooseFiles = true}), item);
    }
}

TEST(FileDialogPanels, ProposeANameToSaveAndKeepItsType) {
    const Panels::SaveOptions options{"informe.html", "text/html"};
    // The expected path is canonical, so the comparison also holds where the home folder is
    // reached through a link.
    const Path home = QDir::home().canonicalPath().toStdString();
    onceShown(confirm);
    EXPECT_EQ(FileDialogPanels().save(options), home / "informe.html");

    // What follows a dot is kept only if it suits the type: ".12" doesn't, so "informe 26.12"
    // gains ".html", while ".HTM" does and stays as typed.
    const std::pair<Path, Path> cases[]{
        {"altre", "altre.html"}, {"informe 26.12", "informe 26.12.html"}, {"vell.HTM", "vell.HTM"}};
    for (const auto& [typed, saved] : cases) {
        typeAndConfirm(typed);
        EXPECT_EQ(FileDialogPanels().save(options), home / saved);
    }
}

TEST(FileDialogPanels, AskBeforeAnAddedSuffixReplacesAFile) {
    const TemporaryFolder folder;
    const Path existing = folder.file("informe 26.12.html");
    for (const bool agrees : {false, true}) {
        QString question;
        QTimer user;
        // onceShown() acts a single time, but here a question may follow the dialog, so a
        // repeating timer answers whatever is in front.
        user.callOnTimeout([&] {
            QWidget* front = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(front)) {
                question = box->text();
                // The text is stored before the click, as it marks the question as answered. Until
                // then the other branch leaves the file dialog alone for typeAndConfirm(), and
                // afterwards it closes a dialog that is still open.
                box->button(agrees ? QMessageBox::Yes : QMessageBox::No)->click();
            } else if (front && !question.isEmpty()) {
                front->close();
            }
        });
        user.start(10);
        typeAndConfirm(folder / "informe 26.12");
        EXPECT_EQ(FileDialogPanels().save({"informe.html", "text/html"}),
                  agrees ? std::optional(existing) : std::nullopt);
        EXPECT_TRUE(question.contains("informe 26.12.html"));
    }
}

} // namespace
} // namespace nelm
