#include "App/NelmApp.h"
#include "Desktop/FileDialogPanels.h"
#include "Platform/BackgroundTask.h"
#include "Services/HistoryStore.h"

#include <QApplication>

int main(int argc, char** argv) {
    using namespace nelm;
    const QApplication application(argc, argv);
    QApplication::setApplicationName("nelm");
    QApplication::setDesktopFileName("nelm");
    {
        FileDialogPanels panels;
        NelmApp app(panels, HistoryStore::defaultURL(), SettingsStore::defaultURL());
        app.mainWindow().show();
        QApplication::exec();
    }
    BackgroundTask::waitForAll();
}
