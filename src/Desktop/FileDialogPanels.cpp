#include "Desktop/FileDialogPanels.h"

#include "Desktop/StandardTexts.h"
#include "Models/Display.h"
#include "Platform/Files.h"

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTreeView>

namespace nelm {
namespace {

constexpr QSize dialogSize{780, 520};

// A dialog to open a folder, or a file too.
class OpenDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    // As a whole path is typed into Qt's own dialog, it selects in its list each folder that the text names
    // on the way, and lets them go again only while the field has the focus, which a desktop may give to the
    // names it offers. It would then choose a folder above the one typed, and may write that folder's name
    // over the path. So the last path typed is kept until something is picked in the list, and is chosen.
    void keepTypedPath() {
        auto* field = findChild<QLineEdit*>("fileNameEdit");
        auto* list = findChild<QAbstractItemView*>("listView");
        const auto* details = findChild<QAbstractItemView*>("treeView");
        if (!field || !list || !details)
            return;
        field_ = field;
        list_ = list;
        connect(field, &QLineEdit::textEdited, this, [this](const QString& text) { typed_ = text; });
        connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this, list, details] {
            if (list->hasFocus() || details->hasFocus())
                typed_.clear();
        });
    }

    void accept() override {
        chooseTypedPath();
        QFileDialog::accept();
    }

protected:
    // Makes what the path names the one item selected. The field is left as it is.
    void chooseTypedPath() {
        if (!field_)
            return;
        const auto isPath = [](const QString& text) { return text.startsWith('/') || text.startsWith("~/"); };
        QString text = field_->text();
        if (!isPath(text))
            text = typed_;
        if (!isPath(text) || text.contains('"'))
            return;
        if (text.startsWith('~'))
            text.replace(0, 1, QDir::homePath());
        const auto* files = findChild<QFileSystemModel*>();
        const QModelIndex item = files ? files->index(QDir::cleanPath(text)) : QModelIndex();
        if (!item.isValid() || list_->model() != files)
            return;
        // Else the dialog would write the item's name over the path.
        const QSignalBlocker quiet(list_->selectionModel());
        list_->selectionModel()->clearSelection();
        list_->selectionModel()->select(item, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

private:
    // Set while the last path typed is kept.
    QLineEdit* field_ = nullptr;
    QAbstractItemView* list_ = nullptr;
    QString typed_;
};

// Confirms a selected folder as well as a file, where an ordinary dialog would enter it.
class FileOrFolderDialog : public OpenDialog {
public:
    explicit FileOrFolderDialog(QWidget* parent) : OpenDialog(parent) {
        setOption(DontUseNativeDialog);
        setFileMode(ExistingFile);
        // An application is one item: opening it chooses it.
        connect(this, &QFileDialog::directoryEntered, this, [this](const QString& folder) {
            if (!folder.endsWith(".app", Qt::CaseInsensitive))
                return;
            // The name of a file clicked earlier would be taken for one inside the application.
            findChild<QLineEdit*>("fileNameEdit")->clear();
            setFileMode(Directory);
            done(Accepted);
        });
    }

    void accept() override {
        chooseTypedPath();
        if (QFileInfo::exists(selectedFiles().value(0)))
            done(Accepted);
    }
};

class NameDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant& name, const QLocale&) const override {
        return Display::oneLine(name.toString());
    }
};

QWidget* frontWindow() {
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : QApplication::activeWindow();
}

QString existingFolder(const Path& wanted) {
    QStringList candidates{QString::fromStdString(wanted.native())};
    if (wanted == "/Volumes")
        candidates << "/media";
    if (wanted == "/Applications")
        candidates << QDir::home().filePath("Applications");
    for (const QString& candidate : candidates)
        if (QFileInfo(candidate).isDir())
            return candidate;
    return QDir::homePath();
}

// The desktop's dialog has no widgets of ours.
bool isDrawnByQt(const QFileDialog& dialog) {
    return dialog.layout() != nullptr;
}

void showMessage(QFileDialog& dialog, const QString& message) {
    auto* label = new QLabel(message, &dialog);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setContentsMargins(12, 12, 12, 0);
    // The one place above the dialog's own grid.
    dialog.layout()->setMenuBar(label);
}

// Qt's own sizes cut long names and every date short.
void makeRoom(QFileDialog& dialog) {
    dialog.resize(dialogSize);
    if (const auto* files = dialog.findChild<QTreeView*>()) {
        QHeaderView* columns = files->header();
        columns->setStretchLastSection(false);
        columns->setSectionResizeMode(QHeaderView::ResizeToContents);
        columns->setSectionResizeMode(0, QHeaderView::Stretch);
    }
}

void markNames(QFileDialog& dialog) {
    for (const char* list : {"listView", "treeView"})
        if (auto* view = dialog.findChild<QAbstractItemView*>(list))
            view->setItemDelegateForColumn(0, new NameDelegate(view));
    // The folders above the one shown, and the names offered while one is typed.
    if (auto* folders = dialog.findChild<QComboBox*>("lookInCombo"))
        folders->setItemDelegate(new NameDelegate(folders));
    if (const auto* completer = dialog.findChild<QCompleter*>())
        completer->popup()->setItemDelegate(new NameDelegate(completer->popup()));
}

// Takes the dialog over. Its window may go away, and the dialog with it, while the user is choosing.
std::optional<Path> run(const QPointer<QFileDialog>& dialog) {
    const auto dispose = qScopeGuard([&] { delete dialog.data(); });
    if (isDrawnByQt(*dialog)) {
        makeRoom(*dialog);
        markNames(*dialog);
    }
    if (dialog->exec() != QDialog::Accepted || !dialog || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    return dialog->selectedFiles().constFirst().toStdString();
}

Path resolved(const Path& chosen) {
    std::error_code error;
    const Path real = std::filesystem::weakly_canonical(chosen, error);
    // What cannot be resolved cannot be used either, and whoever tries tells the user so.
    return error ? chosen : real;
}

QFileDialog* saveDialog(QWidget* window, const Panels::SaveOptions& options, const Path& proposed) {
    auto* dialog = new QFileDialog(window);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDirectory(existingFolder(proposed.parent_path()));
    if (!options.contentType.isEmpty())
        dialog->setMimeTypeFilters({options.contentType});
    if (isDrawnByQt(*dialog)) {
        dialog->setOption(QFileDialog::ReadOnly);
        // Only Qt's dialog adds it before it asks whether to replace a file.
        dialog->setDefaultSuffix(QFileInfo(options.proposedName).suffix());
    }
    dialog->selectFile(QString::fromStdString(proposed.filename()));
    return dialog;
}

// The desktop's dialog adds no suffix, and nor does Qt's to a name with a dot, such as "informe 26.12".
Path withSuffix(Path file, const QMimeType& type) {
    const auto suffix = QString::fromStdString(Files::extension(file.filename().native()));
    if (type.isValid() && !type.suffixes().contains(suffix))
        file += "." + type.preferredSuffix().toStdString();
    return file;
}

} // namespace

std::optional<Path> FileDialogPanels::open(const OpenOptions& options) {
    StandardTexts::useCatalan();
    OpenDialog* dialog =
        options.canChooseFiles ? new FileOrFolderDialog(frontWindow()) : new OpenDialog(frontWindow());
    if (!options.canChooseFiles) {
        // The desktop's dialog may ignore the start folder, and then offers no plain way to choose the root.
        dialog->setOption(QFileDialog::DontUseNativeDialog, options.startFolder == "/");
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
    }
    // Qt's dialog could otherwise rename and delete files, with no review and no Trash.
    dialog->setOption(QFileDialog::ReadOnly);
    dialog->setDirectory(existingFolder(options.startFolder));
    if (!options.prompt.isEmpty())
        dialog->setLabelText(QFileDialog::Accept, options.prompt);
    if (!options.title.isEmpty())
        dialog->setWindowTitle(options.title);
    if (!options.message.isEmpty()) {
        if (isDrawnByQt(*dialog))
            showMessage(*dialog, options.message);
        else if (options.title.isEmpty())
            dialog->setWindowTitle(options.message);
    }
    if (isDrawnByQt(*dialog))
        dialog->keepTypedPath();
    const auto chosen = run(dialog);
    return chosen ? std::optional(resolved(*chosen)) : std::nullopt;
}

std::optional<Path> FileDialogPanels::save(const SaveOptions& options) {
    StandardTexts::useCatalan();
    const QMimeType type = QMimeDatabase().mimeTypeForName(options.contentType);
    QWidget* window = frontWindow();
    QFileDialog* dialog = saveDialog(window, options, options.proposedName.toStdString());
    while (const auto chosen = run(dialog)) {
        const Path file = withSuffix(*chosen, type);
        if (file == *chosen || !Files::status(file))
            return resolved(file);
        // With the suffix it names a file that nobody agreed to replace, so the dialog has to ask.
        dialog = saveDialog(window, options, file);
        if (isDrawnByQt(*dialog))
            QMetaObject::invokeMethod(dialog, &QDialog::accept, Qt::QueuedConnection);
    }
    return std::nullopt;
}

} // namespace nelm
