// Test programs that show windows: one QApplication on Qt's offscreen platform unless a display was
// chosen, the application object the console expects, and GoogleTest.
#include <QApplication>
#include <gtest/gtest.h>

#include "app/QuadrellApp.h"

CQuadrellApp theApp;

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    AfxInitialiseApplication();
    return RUN_ALL_TESTS();
}
