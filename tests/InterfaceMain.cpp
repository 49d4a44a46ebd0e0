#include "Platform/BackgroundTask.h"
#include "support/ThrowawayHome.h"

#include <QApplication>

#include <gmock/gmock.h>

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    const nelm::ThrowawayHome home;
    // Keeps the tests away from the desktop of whoever runs them.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    qputenv("XDG_RUNTIME_DIR", home.path().c_str());
    const QApplication application(argc, argv);
    const int result = RUN_ALL_TESTS();
    nelm::BackgroundTask::waitForAll();
    return result;
}
