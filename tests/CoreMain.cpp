/*
 * Runs the tests with a throwaway home and an application object without a GUI.
 */
#include "Platform/BackgroundTask.h"
#include "support/ThrowawayHome.h"

#include <QCoreApplication>

#include <gmock/gmock.h>

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    const nelm::ThrowawayHome home;
    const QCoreApplication application(argc, argv);
    const int result = RUN_ALL_TESTS();
    // Tasks must end while the application and home still exist.
    nelm::BackgroundTask::waitForAll();
    return result;
}
