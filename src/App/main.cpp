#include "App/NelmApp.h"
#include "Desktop/FileDialogPanels.h"
#include "Platform/BackgroundTask.h"
#include "Platform/Termination.h"
#include "Services/HistoryStore.h"

#include <QApplication>

int main(int argc, char** argv) {
    using namespace nelm;
    const QApplication application(argc, argv);
    QApplication::setApplicationName("nelm");
    QApplication::setDesktopFileName("nelm");
    FileDialogPanels panels;
    NelmApp app(panels, HistoryStore::defaultURL(), SettingsStore::defaultURL());
    const Termination termination([&app] {
        // The records come first: other work may be stuck on a disk that doesn't answer.
        app.environment().live.endBatch();
        BackgroundTask::stopAll();
    });
    app.mainWindow().show();
    return QApplication::exec();
}
